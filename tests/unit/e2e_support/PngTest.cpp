// The PNG writer the Windows tests keep their pictures with, read back through zlib.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "e2e_support/PngDecoder.h"
#include "support/Png.h"

namespace {

struct Image {
  const char* name;
  int width, height;
  std::vector<std::uint8_t> rgb;
};

Image Make(const char* name, int width, int height, std::uint8_t (*pixel)(int x, int y, int channel)) {
  Image image{name, width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < 3; ++ch) image.rgb.push_back(pixel(x, y, ch));
  return image;
}

// Pictures that take each path of the writer: literals only, long matches across rows, matches
// at the longest length and farthest distance the writer uses, and both row filters.
std::vector<Image> Images() {
  std::vector<Image> images;
  images.push_back(Make("one pixel", 1, 1, [](int, int, int ch) { return std::uint8_t(0x40 * ch + 7); }));
  images.push_back(Make("flat window surface", 300, 40, [](int, int, int ch) { return std::uint8_t(0x1C + ch); }));
  images.push_back(Make("horizontal gradient", 97, 13, [](int x, int, int ch) { return std::uint8_t(x * 2 + ch); }));
  images.push_back(Make("vertical gradient", 31, 90, [](int, int y, int ch) { return std::uint8_t(y * 3 - ch); }));
  images.push_back(Make("stripes and text-like ink", 211, 27, [](int x, int y, int ch) {
    return std::uint8_t(((x / 3 + y / 5) % 4 == 0) ? 0xE8 - ch : 0x25 + ch * (y % 3));
  }));
  std::mt19937 random(17);
  Image noise{"noise", 53, 29, {}};
  for (int i = 0; i < 53 * 29 * 3; ++i) noise.rgb.push_back(static_cast<std::uint8_t>(random()));
  images.push_back(noise);
  Image wide{"a row wider than the match window", 12000, 3, {}};
  for (int i = 0; i < 12000 * 3 * 3; ++i) wide.rgb.push_back(static_cast<std::uint8_t>((i / 7) % 251));
  images.push_back(wide);
  return images;
}

TEST(PngWriter, WhatItWritesReadsBackPixelForPixel) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    const std::vector<std::uint8_t> file = EncodePng(image.width, image.height, image.rgb);
    const DecodedPng decoded = DecodePng(file);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    EXPECT_TRUE(decoded.rgb == image.rgb) << "pixels differ";
  }
}

// The reader itself refuses what it must, so a broken writer cannot pass through it.
TEST(PngWriter, TheReaderRefusesADamagedFile) {
  const Image image = Images()[2];
  const std::vector<std::uint8_t> good = EncodePng(image.width, image.height, image.rgb);
  struct Damage {
    const char* name;
    std::size_t at;
  } damages[] = {{"signature", 1}, {"header", 16}, {"image data", good.size() / 2}, {"end", good.size() - 6}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<std::uint8_t> bad = good;
    bad[d.at] ^= 0x10;
    EXPECT_NE(DecodePng(bad).error, "");
  }
}

}  // namespace
