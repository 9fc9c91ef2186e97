#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace driftleaf::e2e {

// A second local user, for what another user of the machine can plant in a folder both may
// write to: the account driftleaf-other, made with useradd when missing. None unless the runner
// is root (only root can make the account and hand files to it).
struct OtherUser {
  uid_t uid = 0;
  gid_t gid = 0;

  // Hands `path` (a link itself, not its target) to this user; throws when it cannot.
  void own(const std::filesystem::path& path) const;
};
std::optional<OtherUser> SecondUser();

}  // namespace driftleaf::e2e
