#pragma once
// SHA-256 through OpenSSL's libcrypto, for the native build.
#include "port/Sha256.h"

class OpenSslSha256 final : public Sha256 {
 public:
  std::optional<Sha256Digest> Of(std::string_view bytes) const override;
};
