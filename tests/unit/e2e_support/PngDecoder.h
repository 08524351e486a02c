#pragma once
// Reads back the 8-bit RGB PNG files the Windows tests write: chunk checksums, the zlib
// stream (through the system's zlib) and the five row filters. Anything else is refused.
#include <cstdint>
#include <string>
#include <vector>

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom
  std::string error;              // empty when the file was read
};

DecodedPng DecodePng(const std::vector<std::uint8_t>& file);
