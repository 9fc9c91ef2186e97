// The index reader on any bytes. What it reads, written by the index writer and read again, is
// the same; and writing that again gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Require.h"
#include "model/Codepage.h"
#include "storage/IndexFormat.h"

namespace driftleaf::fuzz {
namespace {

struct Store {
  IndexHeader header;
  std::vector<std::pair<FontSpec, NotePlacement>> notes;
  friend bool operator==(const Store&, const Store&) = default;
};

// Reads as the store does; false when a value is not what its place must hold.
bool Read(const std::string& text, Store& store) {
  IndexReader reader(text);
  try {
    ReadVersionAndLanguage(reader, store.header);
    ReadHeaderSettings(reader, store.header);
    for (std::int32_t k = 0; k < store.header.Count && !reader.endReached(); ++k) {
      FontSpec font = ReadNoteFont(reader);
      store.notes.emplace_back(std::move(font), ReadNotePlacement(reader));
    }
  } catch (const IndexError&) {
    return false;
  }
  // The records that were read are the store's count.
  store.header.Count = static_cast<std::int32_t>(store.notes.size());
  return true;
}

std::string Write(const Store& store) {
  IndexWriter writer;
  WriteHeader(writer, store.header);
  for (const auto& [font, placement] : store.notes)
    WriteNoteRecord(writer, font, placement);
  return writer.bytes();
}

}  // namespace
}  // namespace driftleaf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace driftleaf;
  using namespace driftleaf::fuzz;
  const std::string text = DecodeFileText(std::string(reinterpret_cast<const char*>(data), size));
  Store store;
  if (!Read(text, store))
    return 0;
  const std::string written = Write(store);
  Store again;
  Require(Read(DecodeFileText(written), again), "what the writer writes can be read");
  Require(again == store, "the written index reads back as the values it was written from");
  Require(Write(again) == written, "writing what was read back gives the same bytes");
  return 0;
}
