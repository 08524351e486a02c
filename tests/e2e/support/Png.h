#pragma once
// A small PNG writer for the pictures the tests keep: 8-bit RGB, each row filtered with the
// better of Sub and Up, compressed with fixed-Huffman deflate and hashed matches, which keeps
// pictures of flat window surfaces small.
#include <cstdint>
#include <string>
#include <vector>

// `rgb`: width * height * 3 bytes, rows top to bottom.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);
