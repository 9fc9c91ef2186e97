#include "IconFile.h"

namespace driftleaf::e2e {
namespace {

void put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

std::string SolidIcon(std::uint32_t rgb, int size) {
  const auto side = static_cast<std::uint32_t>(size);
  const std::uint32_t pixelBytes = side * side * 4;
  const std::uint32_t maskRowBytes = ((side + 31) / 32) * 4;
  const std::uint32_t imageBytes = 40 + pixelBytes + maskRowBytes * side;

  std::string out;
  // Icon directory with one entry; the image follows at offset 6 + 16.
  put16(out, 0);
  put16(out, 1);
  put16(out, 1);
  out += static_cast<char>(size >= 256 ? 0 : size);
  out += static_cast<char>(size >= 256 ? 0 : size);
  out += '\0';  // no palette
  out += '\0';
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, imageBytes);
  put32(out, 22);
  // The image: a bitmap header whose height counts the colour rows and the mask rows.
  put32(out, 40);
  put32(out, side);
  put32(out, side * 2);
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);  // no compression
  put32(out, pixelBytes + maskRowBytes * side);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  for (std::uint32_t i = 0; i < side * side; ++i) {
    out += static_cast<char>(rgb & 0xFF);          // blue
    out += static_cast<char>((rgb >> 8) & 0xFF);   // green
    out += static_cast<char>((rgb >> 16) & 0xFF);  // red
    out += static_cast<char>(0xFF);                // opaque
  }
  out.append(maskRowBytes * side, '\0');  // every pixel drawn
  return out;
}

}  // namespace driftleaf::e2e
