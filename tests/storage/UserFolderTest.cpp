// The user's folder inside Data/: always one safe folder name.

#include <gtest/gtest.h>

#include "fake/FakePlatform.h"
#include "storage/UserFolder.h"

namespace driftleaf {
namespace {

TEST(UserFolderTest, TheLoginNameMadeIntoOneFolderName) {
  const struct {
    std::optional<std::string> user;
    const char* folder;
  } cases[] = {
      {"alice", "alice"},
      {"Ann Lee", "Ann Lee"},
      {std::nullopt, "default"},
      {"", "default"},
      {std::string(99, 'x'), nullptr},  // the longest name that is used
      {std::string(100, 'x'), "default"},
      {"../../etc", ".._.._etc"},
      {"a\\b/c", "a_b_c"},
      {".", "_"},
      {"..", "__"},
      {"tab\there", "tab_here"},
  };
  for (const auto& c : cases) {
    fake::FakeSystem system;
    system.user = c.user;
    EXPECT_EQ(GetUserFolder(system), c.folder ? c.folder : *c.user) << c.user.value_or("(none)");
  }
}

}  // namespace
}  // namespace driftleaf
