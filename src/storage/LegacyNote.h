#pragma once
// The text files of a legacy store hold rich text; each is turned into plain text in place
// before it is loaded.

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace driftleaf {

// The first line of a legacy store's index.
inline constexpr std::string_view LegacyStoreVersion = "1.0";

// The plain text of a legacy text file: every line (paragraph) of its rich text followed by
// CR LF. Bytes that are not rich text are taken as plain text. So that nothing a user wrote is
// lost, the file's own bytes are also taken as plain text when its rich text nests too deep,
// or holds pictures or objects but no text.
std::string ConvertLegacyText(std::string_view bytes);

// Rewrites the text file at `path` (inside the store folder) as ConvertLegacyText makes it,
// through the store's journal, so that a crash leaves the old file or the new one. Throws
// FileError.
void ConvertLegacyNote(FileSystem& files, const std::string& path);

}  // namespace driftleaf
