#pragma once
// The file boundary's character conversion. Store and language files are UTF-8 on this system;
// bytes that are not valid UTF-8 (a file brought from a machine with an 8-bit code page) are read
// as Windows-1252, so no character is lost.

#include <string>
#include <string_view>

namespace driftleaf {

// The text of a file's bytes as UTF-8.
std::string DecodeFileText(std::string_view bytes);

// Appends the code point `c` (a valid scalar value) encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Every lone CR and every lone LF becomes CR LF; CR LF pairs stay as they are.
std::string NormaliseLineEnds(std::string_view text);
// True when every line end of the text is CR LF already: NormaliseLineEnds would copy it as it is.
bool HasOnlyCrLf(std::string_view text);

}  // namespace driftleaf
