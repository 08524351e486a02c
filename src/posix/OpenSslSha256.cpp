#include "posix/OpenSslSha256.h"

#include <openssl/evp.h>

std::optional<Sha256Digest> OpenSslSha256::Of(std::string_view bytes) const {
  Sha256Digest digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
      size != digest.size()) {
    return std::nullopt;
  }
  return digest;
}
