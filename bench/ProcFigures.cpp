/*
 * Reads a process's processor time, memory figures and per-thread context switches from the text
 * files under /proc, and turns two switch readings into a difference. The status files go through
 * one parser into a map from field name to text, which StatusKilobytes and Switches query; the
 * stat and schedstat readers pick their numbers by position instead. Nothing is kept between
 * calls, so a caller takes one reading before and one after the span it measures and subtracts.
 */
#include "ProcFigures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace driftleaf::bench {
namespace {

// Splits at the first colon, so "VmRSS:\t 1234 kB" is stored as "VmRSS" with "1234 kB". A file
// that can't be opened gives an empty map.
std::map<std::string, std::string> statusFields(const std::filesystem::path& file) {
  std::map<std::string, std::string> fields;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    // A line that ends at its colon leaves nothing to find, and substr would throw on npos, hence
    // the empty value.
    const auto start = line.find_first_not_of(" \t", colon + 1);
    fields[line.substr(0, colon)] = start == std::string::npos ? "" : line.substr(start);
  }
  return fields;
}

// Takes the leading integer and ignores the rest: "1234 kB" gives 1234, and text without a leading
// number gives 0.
std::int64_t number(const std::string& text) {
  std::istringstream in(text);
  std::int64_t value = 0;
  in >> value;
  return value;
}

}  // namespace

std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) {
    return std::nullopt;
  }
  // The name in parentheses may hold spaces: the fields are counted after its closing one.
  const auto close = text.rfind(')');
  if (close == std::string::npos) {
    return std::nullopt;
  }
  // Skips the parenthesis and the space after it, so "42 (a b) S 1" is read from "S".
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // After the name: state (3) ... utime (14) and stime (15).
  for (int k = 3; k < 14 && fields >> field; ++k) {
  }
  // The loop has consumed eleven fields, 3 to 13, so the next two are utime and stime, both in
  // clock ticks.
  std::int64_t user = 0;
  std::int64_t system = 0;
  if (!(fields >> user >> system)) {
    return std::nullopt;
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<double> RunMilliseconds(pid_t pid) {
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::int64_t nanoseconds = 0;
  bool any = false;
  // With the error code, a missing task folder gives an empty loop instead of an exception.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    std::int64_t onCpu = 0;
    if (in >> onCpu) {
      nanoseconds += onCpu;
      any = true;
    }
  }
  // Tells a process that couldn't be read from one whose threads have run for 0 ns.
  if (!any)
    return std::nullopt;
  return static_cast<double>(nanoseconds) / 1e6;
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
    // Each folder under task is named after its thread's id.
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

// Threads are matched by id: 40 + 2 switches before and 55 + 3 after give 15 + 1, adding 16 to the
// total. A thread found only in the first reading is left out.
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
