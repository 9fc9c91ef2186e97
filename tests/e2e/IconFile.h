#pragma once

#include <cstdint>
#include <string>

namespace driftleaf::e2e {

// The bytes of a Windows icon file holding one opaque square image of one colour (0xRRGGBB).
std::string SolidIcon(std::uint32_t rgb, int size = 32);

}  // namespace driftleaf::e2e
