#pragma once
// SHA-256 through the system's CNG (bcrypt.dll).
#include "port/Sha256.h"

class CngSha256 final : public Sha256 {
 public:
  std::optional<Sha256Digest> Of(std::string_view bytes) const override;
};
