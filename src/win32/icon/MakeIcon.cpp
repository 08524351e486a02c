// Draws the application icon (a till receipt on a teal tile) and writes it as a .ico file with
// 16, 24, 32 and 48 pixel images, 32 bits per pixel. Runs on the build machine.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// Distance from (x, y) to a rounded rectangle; negative inside.
double RoundedBox(double x, double y, double cx, double cy, double hw, double hh, double radius) {
  double qx = std::fabs(x - cx) - (hw - radius);
  double qy = std::fabs(y - cy) - (hh - radius);
  double ox = std::fmax(qx, 0.0), oy = std::fmax(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0) - radius;
}

// Colour of one sample point, coordinates in 0..1 with y growing downwards.
Rgba Sample(double x, double y) {
  Rgba c;
  if (RoundedBox(x, y, 0.5, 0.5, 0.47, 0.47, 0.16) > 0) return c;  // transparent corner
  double shade = 1.0 - 0.25 * y;
  c = {0.05 * shade, 0.49 * shade, 0.53 * shade, 1.0};

  // The receipt: a white strip with a zigzag tear at the bottom.
  const double left = 0.27, right = 0.73, top = 0.14, bottom = 0.80, tooth = 0.0766;
  if (x >= left && x <= right && y >= top) {
    double phase = std::fmod(x - left, 2 * tooth) / tooth;  // 0..2
    double edge = bottom + 0.06 * (phase < 1 ? phase : 2 - phase);
    if (y <= edge) {
      c = {0.98, 0.98, 0.96, 1.0};
      // Printed lines and a bold total line.
      const double rows[] = {0.27, 0.38, 0.49};
      for (double row : rows)
        if (std::fabs(y - row) < 0.028 && x > left + 0.07 && x < right - 0.07)
          c = {0.45, 0.50, 0.55, 1.0};
      if (std::fabs(y - 0.64) < 0.04 && x > left + 0.07 && x < right - 0.07)
        c = {0.05, 0.40, 0.44, 1.0};
    }
  }
  return c;
}

std::vector<std::uint8_t> DrawBgra(int size) {
  const int grid = 6;  // samples per pixel edge
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgba sum;
      for (int sy = 0; sy < grid; ++sy)
        for (int sx = 0; sx < grid; ++sx) {
          Rgba s = Sample((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size);
          sum.r += s.r * s.a;
          sum.g += s.g * s.a;
          sum.b += s.b * s.a;
          sum.a += s.a;
        }
      double n = grid * grid;
      double a = sum.a / n;
      auto channel = [&](double premultiplied) {
        double v = a > 0 ? premultiplied / n / a : 0;
        return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255));
      };
      // Bitmaps in icons are stored bottom-up.
      size_t at = (static_cast<size_t>(size - 1 - py) * size + px) * 4;
      pixels[at + 0] = channel(sum.b);
      pixels[at + 1] = channel(sum.g);
      pixels[at + 2] = channel(sum.r);
      pixels[at + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return pixels;
}

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One icon image: BITMAPINFOHEADER, the colour pixels, then the 1-bit transparency mask.
std::vector<std::uint8_t> IconImage(int size) {
  std::vector<std::uint8_t> bgra = DrawBgra(size);
  const int maskStride = ((size + 31) / 32) * 4;
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, size);
  Put32(out, size * 2);  // colour plus mask
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(bgra.size() + maskStride * size));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  out.insert(out.end(), bgra.begin(), bgra.end());
  for (int row = 0; row < size; ++row) {
    std::vector<std::uint8_t> mask(maskStride, 0);
    for (int x = 0; x < size; ++x)
      if (bgra[(static_cast<size_t>(row) * size + x) * 4 + 3] == 0) mask[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), mask.begin(), mask.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output.ico\n", argv[0]);
    return 2;
  }
  // Small and large icons at 100, 125, 150 and 200 per cent.
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64};
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) images.push_back(IconImage(size));

  std::vector<std::uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);  // icon
  Put16(file, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    file.push_back(static_cast<std::uint8_t>(sizes[i]));
    file.push_back(static_cast<std::uint8_t>(sizes[i]));
    file.push_back(0);
    file.push_back(0);
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());

  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
