#include "harness/SecondUser.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace driftleaf::e2e {
namespace {
constexpr const char* AccountName = "driftleaf-other";
}  // namespace

void OtherUser::own(const std::filesystem::path& path) const {
  if (::lchown(path.c_str(), uid, gid) != 0) {
    throw std::system_error(errno, std::generic_category(), "lchown " + path.string());
  }
}

std::optional<OtherUser> SecondUser() {
  if (::geteuid() != 0) {
    return std::nullopt;
  }
  if (::getpwnam(AccountName) == nullptr) {
    const std::string command =
        std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") + AccountName +
        " >/dev/null 2>&1";
    // Another test may be making it at the same moment: what counts is that it is there.
    static_cast<void>(std::system(command.c_str()));
  }
  const passwd* entry = ::getpwnam(AccountName);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return OtherUser{entry->pw_uid, entry->pw_gid};
}

}  // namespace driftleaf::e2e
