// Where an installed copy runs: its data folder, made private, offering the installed files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/WorkingFolder.h"
#include "storage/StoreOnDisk.h"

namespace driftleaf {
namespace {

using testing::TempFolder;

namespace fs = std::filesystem;

// Builds small installations and home folders in a temporary folder, then checks where the program
// finds its shipped files and how it prepares its data folder. InstalledFiles tells an installed
// program from one in its build folder by its surroundings, and PrepareDataFolder uses the result
// to fill the data folder without touching what the user has there. The last test works on
// environment variables instead, which Variable puts back at the end of a scope.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A missing file reads as an empty text, so comparing with a text that is not empty also proves
// that the file exists.
std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Follows links, so it gives the mode of the target; the mask drops everything but the permission
// bits.
fs::perms permissions(const fs::path& path) {
  return fs::status(path).permissions() & fs::perms::mask;
}

// An installation under <temp>/prefix: the program in bin, its files in share/driftleaf.
class InstalledLayout : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the paths are ready to use.
  InstalledLayout() {
    writeFile(installed / "help/main.html", "installed help");
    writeFile(installed / "construc.ico", "installed icon");
    writeFile(installed / "english.lng", "1=installed");
    writeFile(installed / "french.lng", "1=Ajouter");
  }
  // The order of these three matters: root is made from temp, and installed from root.
  TempFolder temp;
  fs::path root{temp.path()};
  fs::path installed = root / "prefix/share/driftleaf";
};

TEST_F(InstalledLayout, AProgramInBinIsInstalledAProgramInItsBuildFolderIsNot) {
  writeFile(root / "prefix/bin/driftleaf", "");
  writeFile(root / "build/driftleaf", "");
  // The files are looked for beside bin, in ../share/driftleaf. From build/ the same step leads to
  // a folder that does not exist.
  EXPECT_EQ(InstalledFiles(root / "prefix/bin/driftleaf"), installed);
  EXPECT_EQ(InstalledFiles(root / "build/driftleaf"), std::nullopt);
  // An installation whose files are gone: the program runs like one in its build folder.
  fs::remove_all(installed);
  EXPECT_EQ(InstalledFiles(root / "prefix/bin/driftleaf"), std::nullopt);
}

// The installed copy offers its installed languages; a program in its build folder the source
// tree's, the ones it was built with.
TEST_F(InstalledLayout, TheShippedLanguagesAreTheInstalledOnesElseTheSourceTreesOwn) {
  writeFile(root / "prefix/bin/driftleaf", "");
  EXPECT_EQ(ShippedLanguages(root / "prefix/bin/driftleaf"), installed);
  // The program file itself was not created; the answer does not depend on it.
  const auto source = ShippedLanguages(root / "build/driftleaf");
  // Stops the test here, as the lines below dereference the optional.
  ASSERT_TRUE(source);
  EXPECT_TRUE(fs::exists(*source / "english.lng")) << *source;
  EXPECT_TRUE(fs::exists(*source / "german.lng")) << *source;
}

TEST_F(InstalledLayout, ANewDataFolderIsPrivateAndOffersTheInstalledFilesTwice) {
  // Under umask 022 a plainly made folder would get mode 755, so 700 below shows that the mode is
  // set on purpose, also for the missing parent folders.
  const fs::path folder = root / "home/.local/share/driftleaf";
  ::umask(022);
  // The second start finds its own results from the first and must neither fail nor change them.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    PrepareDataFolder(folder, installed);
    EXPECT_EQ(permissions(folder), fs::perms::owner_all);
    EXPECT_EQ(permissions(root / "home/.local"), fs::perms::owner_all);
    EXPECT_EQ(readFile(folder / "help/main.html"), "installed help");
    EXPECT_EQ(readFile(folder / "construc.ico"), "installed icon");
    EXPECT_EQ(readFile(folder / "english.lng"), "1=installed");
    EXPECT_FALSE(fs::exists(folder / "french.lng"));  // chosen in the dialog by its full path
  }
}

TEST_F(InstalledLayout, TheUsersOwnFilesAndFolderModeStayADanglingLinkIsReplaced) {
  const fs::path folder = root / "data/driftleaf";
  fs::create_directories(folder);
  // Mode 750 differs from the 700 of a new folder, so a reset of the mode would be noticed.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  writeFile(folder / "english.lng", "1=mine");
  writeFile(folder / "help/main.html", "my help");
  // A dangling link is a special case: fs::exists reports false for it, yet its name is taken, so
  // a new link can only be made after the old one is removed.
  fs::create_symlink(root / "gone/construc.ico", folder / "construc.ico");

  PrepareDataFolder(folder, installed);
  EXPECT_EQ(readFile(folder / "english.lng"), "1=mine");
  EXPECT_EQ(readFile(folder / "help/main.html"), "my help");
  // Read as a link, not through it: the installed file is offered by a link to it, not by a copy.
  EXPECT_EQ(fs::read_symlink(folder / "construc.ico"), installed / "construc.ico");
  EXPECT_EQ(permissions(folder),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(InstalledLayout, AFolderThatCannotBeMadeIsOneClearMessage) {
  // The parent of the wanted folder is a regular file, which the system reports as "Not a
  // directory".
  writeFile(root / "home/.local/share", "a file where a folder belongs");
  const fs::path folder = root / "home/.local/share/driftleaf";
  // Caught by hand because the wording matters, not only the type; without an exception
  // ADD_FAILURE makes the test fail.
  try {
    PrepareDataFolder(folder, installed);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Driftleaf cannot make the folder " + folder.string() + ": Not a directory");
  }
}

// The data folder as a link (to a folder of another user) or as another user's open folder is
// refused in the store folder's words, before anything is linked into it or written, and it is
// not entered; the user's own folder is entered. (The other user's folder needs root to hand it
// over; without root only the link is tried.)
TEST_F(InstalledLayout, ADataFolderThatIsALinkOrAnotherUsersIsRefused) {
  const fs::path theirs = root / "theirs";
  fs::create_directories(theirs);
  fs::permissions(theirs, fs::perms::all);
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(::lchown(theirs.c_str(), 65534, 65534), 0);
  }
  const fs::path folder = root / "data/driftleaf";
  struct Case {
    const char* what;
    bool link;
    const char* reason;
  };
  std::vector<Case> cases = {{"a link", true, "it is a symbolic link"}};
  if (asRoot)
    cases.push_back({"their folder", false, "the folder belongs to another user"});
  const fs::path before = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root / "data");
    fs::create_directories(root / "data");
    if (c.link) {
      fs::create_directory_symlink(theirs, folder);
    } else {
      fs::create_directory(folder);
      fs::permissions(folder, fs::perms::all);
      ASSERT_EQ(::lchown(folder.c_str(), 65534, 65534), 0);
    }
    const std::string expected = "Cannot use " + folder.string() + ": " + c.reason;
    for (const bool enter : {false, true}) {
      try {
        if (enter)
          EnterDataFolder(folder);
        else
          PrepareDataFolder(folder, installed);
        ADD_FAILURE() << "not refused";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), expected);
      }
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(fs::is_empty(theirs));
    EXPECT_TRUE(fs::is_empty(folder));
  }
  fs::remove_all(root / "data");
  PrepareDataFolder(folder, installed);
  EnterDataFolder(folder);
  EXPECT_EQ(fs::current_path(), folder);
  fs::current_path(before);
}

// Sets an environment variable (or unsets it, for none) for one scope.
class Variable {
 public:
  // The old value is copied before set(), since setenv may invalidate the pointer from getenv. A
  // null pointer leaves old_ empty, which stands for "was not set".
  Variable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name))
      old_ = old;
    set(value);
  }
  // An empty old_ unsets the variable again instead of leaving it as an empty string.
  ~Variable() { set(old_); }
  // A copy would restore the old value a second time, possibly after another scope has set its
  // own.
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFoldersTest, XdgFoldersWhenAbsoluteElseUnderHome) {
  // Unset, empty and relative values are treated alike and fall back to the folder under HOME. The
  // two variables are judged apart: in the last case the data folder falls back while /conf is
  // used.
  const struct {
    std::optional<std::string> dataHome, configHome;
    const char *data, *config;
  } cases[] = {
      {std::nullopt, std::nullopt, "/home/ann/.local/share", "/home/ann/.config"},
      {"/data", "/conf", "/data", "/conf"},
      {"", "", "/home/ann/.local/share", "/home/ann/.config"},
      {"relative/data", "/conf", "/home/ann/.local/share", "/conf"},
  };
  const Variable home("HOME", "/home/ann");
  for (const auto& c : cases) {
    // Made anew in each round, so one case's values are gone before the next sets its own.
    const Variable data("XDG_DATA_HOME", c.dataHome);
    const Variable config("XDG_CONFIG_HOME", c.configHome);
    const UserFolders folders = UserFoldersFromEnvironment();
    EXPECT_EQ(folders.dataHome, c.data) << c.dataHome.value_or("(unset)");
    EXPECT_EQ(folders.configHome, c.config) << c.configHome.value_or("(unset)");
    EXPECT_EQ(DataFolder(folders), fs::path(c.data) / "driftleaf");
  }
}

}  // namespace
}  // namespace driftleaf
