/*
 * Tries its sources in order and stops at the first that gives a non-empty name. A failed password
 * lookup is not reported; it only moves the search on to the environment.
 */
#include "platform/posix/UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace driftleaf {
namespace {

std::optional<std::string> passwordDatabaseName() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  for (;;) {
    passwd entry{};
    passwd* result = nullptr;
    const int rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &result);
    // ERANGE means the entry did not fit, so the buffer doubles: 1024 becomes 2048, and so on up
    // to 1048576. ERANGE at that size falls through to the no-name return, so the loop cannot grow
    // memory without end.
    if (rc == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc == EINTR) {
      continue;
    }
    if (rc != 0 || result == nullptr || result->pw_name == nullptr || *result->pw_name == '\0') {
      return std::nullopt;
    }
    // Copied because pw_name points into the local buffer.
    return std::string(result->pw_name);
  }
}

std::optional<std::string> environmentName(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

}  // namespace

std::optional<std::string> PosixUserName() {
  if (auto name = passwordDatabaseName()) {
    return name;
  }
  if (auto name = environmentName("USER")) {
    return name;
  }
  return environmentName("LOGNAME");
}

}  // namespace driftleaf
