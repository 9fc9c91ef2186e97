#pragma once
// Plain value types shared by the behaviour and the platform layer.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace driftleaf {

// A colour value 0x00BBGGRR. Values with the high bit set name a system colour (the platform's
// palette); they are kept and written back unchanged.
using Colour = std::uint32_t;

// Where a window goes when it is re-stacked: the handle value of the window it is placed behind.
using ZOrder = std::uint32_t;
inline constexpr ZOrder HWND_TOPMOST = 0xFFFFFFFFu;  // the band above all ordinary windows
inline constexpr ZOrder HWND_BOTTOM = 1;             // the bottom of the whole window stack
// Out of the topmost band, to the top of the ordinary windows; a window that is not in the
// topmost band stays where it is.
inline constexpr ZOrder HWND_NOTOPMOST = 0xFFFFFFFEu;

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Font style bits, as stored.
inline constexpr std::uint8_t StyleBold = 1;
inline constexpr std::uint8_t StyleItalic = 2;
inline constexpr std::uint8_t StyleUnderline = 4;
inline constexpr std::uint8_t StyleStrikeOut = 8;

// A note's font. `height` follows the stored convention: negative is the character height
// without internal leading (11 points at 96 dpi is -15), positive is the full cell height.
struct FontSpec {
  std::string name = "Times New Roman";
  std::int32_t height = -15;
  Colour colour = 0;
  std::uint8_t charset = 1;  // 1: the default character set
  std::uint8_t style = 0;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class CursorShape { Default, Arrow, IBeam, SizeWE, SizeNS, SizeNWSE, SizeNESW };

// A failure whose text is what the user is shown.
class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace driftleaf
