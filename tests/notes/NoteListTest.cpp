// The note list: new notes, the cascade, the front of the list, stacking and folding.

#include <array>

#include "Fixture.h"
#include "notes/NoteList.h"
#include "notes/Sizing.h"

namespace driftleaf::testing {
namespace {

// Checks how notes are created, placed, ordered, stacked and folded, with fake windows and a fake
// desktop in place of the real ones. Each test starts the program, adds notes through AddNewNote
// and then reads the results from program.NoteList, the selection, the windows and the desktop's
// record of batches. Creation changes all of these, so tests that need a certain list order or
// band assign it after adding their notes. Activation is delivered only when a test calls
// platform.settle().
class NoteListTest : public ProgramTest {
 protected:
  void SetUp() override { start(); }
  Note& add() { return AddNewNote(program); }
  // The note is created at a cascade spot first and moved afterwards, so the spot it was given
  // becomes free again unless x and y name that same spot.
  Note& addAt(std::int32_t x, std::int32_t y) {
    Note& n = add();
    n.window().setLeft(x);
    n.window().setTop(y);
    return n;
  }
};

TEST_F(NoteListTest, ANewNoteIsOneLineHighSelectedEditedAndTopmost) {
  program.Defaults.NewNoteColor = 0x123456;
  program.Defaults.NewNoteFontName = "Arial";
  program.Defaults.NewNoteFontStyle = StyleItalic;
  Note& n = add();
  EXPECT_EQ(n.NoteId, 1);
  EXPECT_EQ(n.window().colour(), 0x123456u);
  EXPECT_EQ(n.textControl().font(), (FontSpec{"Arial", -15, 0xFF0000, 1, StyleItalic}));
  EXPECT_EQ(n.window().left(), 100);
  EXPECT_EQ(n.window().top(), 100);
  EXPECT_EQ(n.window().width(), EmptyNoteWidth);
  EXPECT_EQ(n.window().height(), platform.metricsImpl.lineHeight(n.textControl().font()) + 6);
  EXPECT_EQ(n.SavedWidth, 30);
  EXPECT_EQ(n.SavedHeight, n.window().height());
  EXPECT_TRUE(n.selected());
  EXPECT_EQ(program.selection.count(), 1);
  EXPECT_TRUE(n.Editing);
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&n.window(), true));
  EXPECT_TRUE(n.window().visible());
  EXPECT_EQ(n.ZOrderAfter, HWND_TOPMOST);
  EXPECT_TRUE(platform.desktopImpl.topmost(&n.window()));
  EXPECT_EQ(files().writes(), 0);  // written when editing ends, not here
}

TEST_F(NoteListTest, ANewNoteTakesTheFrontAndTheFormerFrontGoesToTheEnd) {
  Note& c = addAt(400, 0);
  Note& b = addAt(300, 0);
  Note& a = addAt(200, 0);
  // Adding b sends c to the end, giving {b, c}; adding a then sends b to the end, giving {a, c,
  // b}.
  ASSERT_EQ(program.NoteList, (std::vector<Note*>{&a, &c, &b}));
  program.NoteList = {&a, &b, &c};
  Note& fresh = add();
  EXPECT_EQ(program.NoteList, (std::vector<Note*>{&fresh, &b, &c, &a}));
  EXPECT_EQ(fresh.NoteId, 4);
  // Adding a note selects it without deselecting the earlier ones, so four additions leave four
  // selected.
  EXPECT_EQ(program.selection.count(), 4);
}

// The desktop activates each new note's window once the handler has returned; the note edited
// before then loses the activation, which ends its editing and writes the store, and the new
// note, activated last, is the front of the list.
TEST_F(NoteListTest, ANewNoteTakesTheActivationFromTheNoteBeingEdited) {
  Note& first = add();
  platform.settle();
  EXPECT_TRUE(first.Editing);
  EXPECT_EQ(files().writes(), 0);
  // The index i is also the new note's window number, because the first note took window 0.
  for (std::size_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    // Taken before add(), which puts the new note at the front.
    Note& before = *program.NoteList.front();
    Note& fresh = add();
    EXPECT_TRUE(before.Editing);  // until the desktop's answer arrives
    platform.settle();
    EXPECT_FALSE(before.Editing);
    EXPECT_TRUE(fresh.Editing);
    EXPECT_EQ(platform.active, &platform.window(i));
    EXPECT_EQ(program.NoteList.front(), &fresh);
    EXPECT_EQ(storeFile("list.dat").substr(0, 5), "2.0\r\n");
  }
}

TEST_F(NoteListTest, TheCascadeSkipsOccupiedSpotsOnly) {
  Note& first = addAt(100, 100);
  addAt(130, 130);
  EXPECT_EQ(add().window().left(), 160);
  // A spot counts as occupied only on an exact match: one pixel to the right is enough to make
  // (100, 100) free again.
  first.window().setLeft(101);
  Note& n = add();
  EXPECT_EQ((Point{n.window().left(), n.window().top()}), (Point{100, 100}));
  n.Deleted = true;  // a hidden note does not block its spot
  EXPECT_EQ(add().window().top(), 100);
}

TEST_F(NoteListTest, WhenEverySpotOnTheScreenIsTakenTheCascadeStartsOver) {
  platform.desktopImpl.width = 1024;
  platform.desktopImpl.height = 768;
  for (int i = 0; i <= 20; ++i)
    addAt(100 + 30 * i, 100 + 30 * i);  // (100,100) .. (700,700)
  // The 21 notes fill every spot up to (700, 700), and (730, 730) is not used on this screen, so
  // the search falls back to the start although that spot is taken.
  FindCascadeSpot(program);
  EXPECT_EQ(program.CascadePos, CascadeStart);
  program.NoteList.front()->window().setLeft(0);  // free (700, 700)
  FindCascadeSpot(program);
  EXPECT_EQ(program.CascadePos, (Point{700, 700}));
}

TEST_F(NoteListTest, MoveToFrontKeepsTheOrderOfTheOthers) {
  Note& c = addAt(0, 0);
  Note& b = addAt(10, 0);
  Note& a = addAt(20, 0);
  program.NoteList = {&a, &b, &c};
  MoveToFront(program, a);
  EXPECT_EQ(program.NoteList, (std::vector<Note*>{&a, &b, &c}));
  // The others shift back by one and keep their order; unlike adding a note, this does not send
  // the former front to the end.
  MoveToFront(program, c);
  EXPECT_EQ(program.NoteList, (std::vector<Note*>{&c, &a, &b}));
  program.NoteList = {&a, &b};
  MoveToFront(program, c);  // purged: not in the list
  EXPECT_EQ(program.NoteList, (std::vector<Note*>{&a, &b}));
}

TEST_F(NoteListTest, RestoreZOrderIsOneBatchFrontFirstWithUnfoldedNotesTopmost) {
  Note& c = addAt(0, 0);
  Note& b = addAt(10, 0);
  Note& a = addAt(20, 0);
  program.NoteList = {&a, &b, &c};
  // New notes are topmost, so each is put on the bottom band here; b then shows that Unfolded
  // outweighs ZOrderAfter.
  a.ZOrderAfter = HWND_BOTTOM;
  b.ZOrderAfter = HWND_BOTTOM;
  b.Unfolded = true;
  c.ZOrderAfter = HWND_BOTTOM;
  c.Deleted = true;
  c.window().hide();
  const int batches = platform.desktopImpl.batches();
  RestoreZOrder(program);
  EXPECT_EQ(platform.desktopImpl.batches(), batches + 1);
  const auto& batch = platform.desktopImpl.lastBatch();
  // The deleted, hidden note keeps its entry in the batch. The check must stop the test on a
  // mismatch, since the loop below indexes three entries.
  ASSERT_EQ(batch.size(), 3u);
  const std::array<std::pair<const NoteWindow*, ZOrder>, 3> expected{
      {{&a.window(), HWND_BOTTOM}, {&b.window(), HWND_TOPMOST}, {&c.window(), HWND_BOTTOM}}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(batch[i].window, expected[i].first);
    EXPECT_EQ(batch[i].insertAfter, expected[i].second);
  }
  EXPECT_TRUE(platform.desktopImpl.topmost(&b.window()));
  EXPECT_FALSE(platform.desktopImpl.topmost(&a.window()));
}

TEST_F(NoteListTest, FoldOthersFoldsEveryOtherUnfoldedNoteToItsSavedSize) {
  Note& a = addAt(0, 0);
  Note& b = addAt(50, 0);
  Note& c = addAt(90, 0);
  // Made larger than any saved size, so that a fold shows in the width and height.
  for (Note* n : {&a, &b, &c}) {
    n->Unfolded = true;
    n->window().setWidth(300);
    n->window().setHeight(200);
  }
  c.SavedWidth = 0;  // never saved: folds to the window's minimum
  c.SavedHeight = 0;
  FoldOthers(program, a);
  EXPECT_TRUE(a.Unfolded);
  EXPECT_EQ(a.window().width(), 300);
  EXPECT_FALSE(b.Unfolded);
  EXPECT_EQ((Point{b.window().width(), b.window().height()}), (Point{30, b.SavedHeight}));
  EXPECT_EQ((Point{c.window().width(), c.window().height()}), (Point{30, 15}));
}

// The height is points * dpi / 72, rounded to the nearest pixel and negated: 11 points at 96 dpi
// is 14.67, giving -15, while 10 points is 13.33, giving -13.
TEST(PointsToHeightTest, RoundsLikeTheSystem) {
  const struct {
    std::int32_t points, dpi, height;
  } cases[] = {{11, 96, -15},  {8, 96, -11},  {10, 96, -13},
               {12, 120, -20}, {9, 144, -18}, {0, 96, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(PointsToHeight(c.points, c.dpi), c.height) << c.points;
}

}  // namespace
}  // namespace driftleaf::testing
