// The language-file reader on any bytes. The rows it sets, written as language-file lines and
// read again, give the same table.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "languages/LanguageFile.h"
#include "platform/FileSystem.h"

namespace driftleaf::fuzz {
namespace {

constexpr const char* FileName = "fuzz.lng";
// Rows that the input does not name keep this text. It holds no line break, so such a row can be
// written as one line and compared like the others.
constexpr const char* Unset = "unset-row";

// A file system that holds one file.
class OneFile final : public FileSystem {
 public:
  explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
  void guardFolder(const std::string&) override { throw FileError("no folders"); }
  bool exists(const std::string& path) const override { return path == FileName; }
  std::optional<FileStamp> stamp(const std::string& path) const override {
    if (path != FileName)
      return std::nullopt;
    // The size follows the bytes held and the other values are fixed, so asking twice gives the
    // same stamp.
    return FileStamp{FileStamp::Kind::File, bytes_.size(), 0, 1, 1};
  }
  bool isDirectory(const std::string&) const override { return false; }
  std::string readFile(const std::string& path) const override {
    if (path != FileName)
      throw FileError("no such file");
    return bytes_;
  }
  // The limit is inclusive: 10 bytes pass with a limit of 10 and throw FileTooLarge with a limit
  // of 9. Nothing is cut short, and a wrong path fails first, in readFile.
  std::string readFileUpTo(const std::string& path, std::size_t limit) const override {
    std::string bytes = readFile(path);
    if (bytes.size() > limit)
      throw FileTooLarge("too large");
    return bytes;
  }
  void checkWritable(const std::string&) const override { throw FileError("read-only"); }
  std::vector<std::string> listDirectory(const std::string&) const override { return {}; }
  void makeDirectory(const std::string&) override { throw FileError("read-only"); }
  void writeFileDurably(const std::string&, const std::string&) override {
    throw FileError("read-only");
  }
  void copyFile(const std::string&, const std::string&) override { throw FileError("read-only"); }
  void syncDirectory(const std::string&) override {}
  void removeFile(const std::string&) override { throw FileError("read-only"); }

 private:
  std::string bytes_;
};

// The table after reading the bytes, every row not named by them marked.
LangTable Load(const std::string& bytes) {
  // Rows count from 1 up to and including LangTable::Rows. Marking them before the load gives both
  // loads the same start, so a difference between the two tables comes from the lines read.
  LangTable table;
  for (int n = 1; n <= LangTable::Rows; ++n)
    table.set(n, Unset);
  LoadLanguageFile(OneFile(bytes), FileName, table);
  return table;
}

// Writes each row, marked ones included, so an untouched row 3 becomes "3=unset-row" and CR LF.
// The second load therefore finds a line for every row.
std::string Write(const LangTable& table) {
  std::string file;
  for (int n = 1; n <= LangTable::Rows; ++n)
    file += std::to_string(n) + "=" + table[n] + "\r\n";
  return file;
}

}  // namespace
}  // namespace driftleaf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace driftleaf;
  using namespace driftleaf::fuzz;
  // No exception is caught here, so one that leaves the reader ends the run as a crash, as a
  // failed property does.
  const LangTable table = Load(std::string(reinterpret_cast<const char*>(data), size));
  const std::string written = Write(table);
  const LangTable again = Load(written);
  for (int n = 1; n <= LangTable::Rows; ++n)
    Require(again[n] == table[n], "a row written as a line reads back as the same text");
  Require(Write(again) == written, "writing what was read back gives the same bytes");
  return 0;
}
