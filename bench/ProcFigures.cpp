#include "ProcFigures.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace driftleaf::bench {
namespace {

std::map<std::string, std::string> statusFields(const std::filesystem::path& file) {
  std::map<std::string, std::string> fields;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    const auto start = line.find_first_not_of(" \t", colon + 1);
    fields[line.substr(0, colon)] = start == std::string::npos ? "" : line.substr(start);
  }
  return fields;
}

std::int64_t number(const std::string& text) {
  std::istringstream in(text);
  std::int64_t value = 0;
  in >> value;
  return value;
}

}  // namespace

std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat))
    return std::nullopt;
  // The fields after the command name, which is in parentheses and may hold spaces: state is
  // the first of them, utime the 12th and stime the 13th.
  const auto close = stat.rfind(')');
  if (close == std::string::npos)
    return std::nullopt;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  std::int64_t ticks = 0;
  for (int k = 1; k <= 13 && fields >> field; ++k) {
    if (k >= 12)
      ticks += number(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<std::int64_t> StatusKilobytes(pid_t pid, const std::string& field) {
  const auto fields = statusFields("/proc/" + std::to_string(pid) + "/status");
  const auto found = fields.find(field);
  if (found == fields.end()) {
    return std::nullopt;
  }
  return number(found->second);
}

std::vector<ThreadSwitches> Switches(pid_t pid) {
  std::vector<ThreadSwitches> threads;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    const auto fields = statusFields(task.path() / "status");
    if (fields.empty()) {
      continue;  // the thread ended meanwhile
    }
    ThreadSwitches t;
    t.tid = static_cast<pid_t>(number(task.path().filename().string()));
    t.name = fields.contains("Name") ? fields.at("Name") : "?";
    t.voluntary = fields.contains("voluntary_ctxt_switches")
                      ? number(fields.at("voluntary_ctxt_switches"))
                      : 0;
    t.involuntary = fields.contains("nonvoluntary_ctxt_switches")
                        ? number(fields.at("nonvoluntary_ctxt_switches"))
                        : 0;
    threads.push_back(t);
  }
  return threads;
}

Wakeups Between(const std::vector<ThreadSwitches>& before,
                const std::vector<ThreadSwitches>& after) {
  Wakeups result;
  for (const ThreadSwitches& later : after) {
    const auto earlier = std::find_if(before.begin(), before.end(),
                                      [&](const ThreadSwitches& t) { return t.tid == later.tid; });
    ThreadSwitches delta = later;
    if (earlier != before.end()) {
      delta.voluntary -= earlier->voluntary;
      delta.involuntary -= earlier->involuntary;
    }
    result.total += delta.voluntary + delta.involuntary;
    result.perThread.push_back(delta);
  }
  std::sort(result.perThread.begin(), result.perThread.end(), [](const auto& a, const auto& b) {
    return a.voluntary + a.involuntary > b.voluntary + b.involuntary;
  });
  return result;
}

}  // namespace driftleaf::bench
