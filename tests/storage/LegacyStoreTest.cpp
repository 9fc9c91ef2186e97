// A legacy ("1.0") store: its rich-text files become plain text in place, after the whole store
// is copied aside, and the next save writes the current version.

#include <algorithm>

#include "Fixture.h"

namespace driftleaf::testing {
namespace {

constexpr const char* LegacyCopy = "legacy-20261222-163005/";

// The texts the legacy fixture's notes hold once converted: rich text as plain lines, a note
// that was only a picture as its own bytes, a file that was plain text already as it was.
const std::vector<std::string>& ConvertedTexts() {
  static const std::vector<std::string> texts{
      "Buy milk\r\nand caf\xC3\xA9\r\n",
      "\xD0\x97\xD0\xB2\xD0\xBE\xD0\xBD\xD0\xBE\xD0\xBA \xE2\x84\x96"
      "5\r\n",
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs20{\\pict\\pngblip\\picw16\\pich16 89504e470d0a1a0a}"
      "\\par\r\n}\r\n",
      "plain text\r\nfrom an older copy\r\n",
  };
  return texts;
}

std::vector<std::string> Texts(const Program& program) {
  std::vector<std::string> texts;
  for (const Note* n : program.NoteList)
    texts.push_back(n->textControl().text());
  return texts;
}

class LegacyStoreTest : public ProgramTest {};

TEST_F(LegacyStoreTest, TheStoreIsCopiedAsideThenEachTextIsConvertedInPlace) {
  installStore("legacy");
  const auto original = FixtureStore("legacy");
  start();
  EXPECT_TRUE(platform.dialogsImpl.messages.empty());
  EXPECT_EQ(Texts(program), ConvertedTexts());
  EXPECT_EQ(note(1).textControl().font(), (FontSpec{"Times New Roman CYR", -15, 255, 204, 0}));
  EXPECT_EQ(note(1).Alarm.Hour, 8);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string name = std::to_string(k) + ".dat";
    EXPECT_EQ(storeFile(name), ConvertedTexts()[k]) << name;
  }
  // Every original byte is kept aside, and the copy was made before the first file changed.
  for (const auto& [file, bytes] : original)
    EXPECT_EQ(storeFile(LegacyCopy + file), bytes) << file;
  const auto& log = files().log();
  const auto firstRewrite = std::find(log.begin(), log.end(), "write Data/alice/0.dat");
  const auto copied =
      std::find(log.begin(), log.end(),
                "copy Data/alice/3.dat Data/alice/" + std::string(LegacyCopy) + "3.dat");
  EXPECT_LT(copied, firstRewrite);
  // The index is not touched until the next save, which writes the current version.
  EXPECT_EQ(storeFile("list.dat"), original.at("list.dat"));
  controller.saveNotes(IndexFileName);
  const std::string index = storeFile("list.dat");
  EXPECT_EQ(index.substr(0, 5), "2.0\r\n");
  EXPECT_EQ(index.substr(5), original.at("list.dat").substr(5));
  EXPECT_EQ(storeFile(std::string(LegacyCopy) + "list.dat"), original.at("list.dat"));
}

// A start that ends before the store is saved leaves it at "1.0": the next start converts the
// converted files again, which changes nothing, and copies the store aside once more.
TEST_F(LegacyStoreTest, ConvertingAgainChangesNothing) {
  installStore("legacy");
  start();
  fake::FakePlatform again(files());
  Program second(again);
  TrayController ownController(second);
  ownController.start();
  EXPECT_EQ(Texts(second), ConvertedTexts());
  EXPECT_EQ(storeFile("legacy-20261222-163005-2/0.dat"), ConvertedTexts()[0]);
  EXPECT_EQ(storeFile(std::string(LegacyCopy) + "0.dat"), FixtureFile("legacy", "0.dat"));
}

// A crash while a file is rewritten: its conversion went through the journal, so the next start
// finds the converted file whole, never a torn one.
TEST_F(LegacyStoreTest, ACrashWhileAFileIsRewrittenLeavesItWhole) {
  installStore("legacy");
  files().crashOn(fake::FakeFileSystem::Op::Write, "Data/alice/1.dat");
  EXPECT_THROW(start(), fake::SimulatedCrash);
  EXPECT_NE(storeFile("1.dat"), FixtureFile("legacy", "1.dat"));  // cut short
  fake::FakePlatform again(files());
  Program second(again);
  TrayController ownController(second);
  ownController.start();
  EXPECT_TRUE(again.dialogsImpl.messages.empty());
  EXPECT_EQ(Texts(second), ConvertedTexts());
  EXPECT_EQ(storeFile(std::string(LegacyCopy) + "1.dat"), FixtureFile("legacy", "1.dat"));
}

// When the store cannot be copied aside nothing is rewritten: the texts are converted in
// memory, and a save cannot replace the store until the copy is made.
TEST_F(LegacyStoreTest, AStoreThatCannotBeCopiedAsideIsConvertedInMemoryOnly) {
  installStore("legacy");
  files().makeReadOnly(StoreFolder);
  const auto before = storeSnapshot();
  start();
  EXPECT_EQ(Texts(program), ConvertedTexts());
  EXPECT_EQ(storeSnapshot(), before);
  EXPECT_THROW(controller.saveNotes(IndexFileName), UserError);
  EXPECT_EQ(storeSnapshot(), before);
}

// The copy fails only for the moment: the next save makes it from the untouched originals,
// then writes the converted texts.
TEST_F(LegacyStoreTest, TheNextSaveCopiesTheOriginalsAsideFirst) {
  installStore("legacy");
  files().failOn(fake::FakeFileSystem::Op::MakeDirectory, "legacy-20261222-163005");
  start();
  EXPECT_EQ(Texts(program), ConvertedTexts());
  EXPECT_EQ(storeFile("0.dat"), FixtureFile("legacy", "0.dat"));
  controller.saveNotes(IndexFileName);
  for (const auto& [file, bytes] : FixtureStore("legacy"))
    EXPECT_EQ(storeFile(LegacyCopy + file), bytes) << file;
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(storeFile(std::to_string(k) + ".dat"), ConvertedTexts()[k]);
  EXPECT_TRUE(storeFile("list.dat").starts_with("2.0\r\n"));
}

}  // namespace
}  // namespace driftleaf::testing
