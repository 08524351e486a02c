#include "win32/CngSha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>

namespace {

class Algorithm {
 public:
  Algorithm() {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&h_, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) h_ = nullptr;
  }
  ~Algorithm() {
    if (h_) BCryptCloseAlgorithmProvider(h_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE Get() const { return h_; }

 private:
  BCRYPT_ALG_HANDLE h_ = nullptr;
};

class Hash {
 public:
  explicit Hash(BCRYPT_ALG_HANDLE algorithm) {
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &h_, nullptr, 0, nullptr, 0, 0))) h_ = nullptr;
  }
  ~Hash() {
    if (h_) BCryptDestroyHash(h_);
  }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;
  BCRYPT_HASH_HANDLE Get() const { return h_; }

 private:
  BCRYPT_HASH_HANDLE h_ = nullptr;
};

}  // namespace

std::optional<Sha256Digest> CngSha256::Of(std::string_view bytes) const {
  const Algorithm algorithm;
  if (!algorithm.Get()) return std::nullopt;
  const Hash hash(algorithm.Get());
  if (!hash.Get()) return std::nullopt;
  // BCryptHashData counts in ULONG: a longer run goes in pieces.
  while (!bytes.empty()) {
    const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
    auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    if (!BCRYPT_SUCCESS(BCryptHashData(hash.Get(), data, piece, 0))) return std::nullopt;
    bytes.remove_prefix(piece);
  }
  Sha256Digest digest{};
  if (!BCRYPT_SUCCESS(BCryptFinishHash(hash.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0))) {
    return std::nullopt;
  }
  return digest;
}
