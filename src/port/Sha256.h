#pragma once
// SHA-256 of a run of bytes: tells a sale file written again with the same bytes from one with
// other bytes under the same name. The system's own implementation, never ours.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  virtual ~Sha256() = default;
  // nullopt when the system could not compute it.
  virtual std::optional<Sha256Digest> Of(std::string_view bytes) const = 0;
};

// 64 lower-case hex digits, and back; nullopt for any other text.
std::string Sha256Hex(const Sha256Digest& digest);
std::optional<Sha256Digest> ParseSha256Hex(std::string_view text);
