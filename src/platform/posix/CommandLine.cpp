#include "platform/posix/CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/posix/Autostart.h"
#include "platform/posix/RegularFile.h"
#include "platform/posix/RetryOnInterrupt.h"
#include "platform/posix/WorkingFolder.h"

namespace driftleaf {
namespace {

// The options QGuiApplication and QApplication read from the command line, by name without
// dashes; Qt accepts them with one dash or two.
constexpr std::array<std::string_view, 12> ToolkitOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
// These take no value, so ParseCommandLine refuses one that has it: "--sync=1" is reported as an
// unknown option.
constexpr std::array<std::string_view, 5> ToolkitFlags = {"reverse", "widgetcount", "nograb",
                                                          "dograb", "sync"};

// The option's name without its leading dashes and without an "=value"; none for an
// argument that is not an option.
std::optional<std::string_view> optionName(std::string_view arg) {
  // A lone "-" is no option and ends up as an unexpected argument. A bare "--" passes and yields
  // an empty name, which neither list holds, so it is reported as unknown.
  if (arg.size() < 2 || arg[0] != '-')
    return std::nullopt;
  arg.remove_prefix(arg[1] == '-' ? 2 : 1);
  return arg.substr(0, arg.find('='));
}

// The list is a template parameter because the two arrays differ in length and so in type.
bool contains(const auto& names, std::string_view name) {
  for (std::string_view n : names)
    if (n == name)
      return true;
  return false;
}

LaunchRequest error(const std::string& text) {
  return {LaunchAction::Error, "driftleaf: " + text + " (see 'driftleaf --help')", {}};
}

// The file the toolkit's option `name` with `value` has it read, if any. Qt reads the icon
// only from the option's own form with a separate value.
std::optional<ToolkitFile> toolkitFile(std::string_view name, const std::string& arg,
                                       bool valueInArg, const std::string& value) {
  const std::string option = valueInArg ? arg : arg + " " + value;
  if (name == "stylesheet")
    return ToolkitFile{option, value, true};
  if (name == "qwindowicon" && !valueInArg && value.starts_with('/'))
    return ToolkitFile{option, value, false};
  return std::nullopt;
}

// Whether the open file ends within `limit` bytes; it is read to find out, since a file of /proc
// may tell a size of 0 and never end.
bool endsWithin(int fd, std::size_t limit) {
  char buffer[64 * 1024];
  std::size_t total = 0;
  for (;;) {
    const ssize_t n = RetryOnInterrupt([&] { return ::read(fd, buffer, sizeof buffer); });
    if (n <= 0)
      return true;  // the end, or a failure that leaves the toolkit nothing to read either
    total += static_cast<std::size_t>(n);
    if (total > limit)
      return false;
  }
}

// Why the toolkit must not read `file`; empty when it may.
std::string problemOf(const ToolkitFile& file) {
  const auto refused = [&](const std::string& reason) {
    return "driftleaf: cannot read " + file.path + " for '" + file.option + "': " + reason;
  };
  // Looked at before it is opened: opening a device may do something of its own.
  struct stat info {};
  if (::stat(file.path.c_str(), &info) != 0)
    return {};
  if (const char* reason = NotRegularReason(info.st_mode))
    return refused(reason);
  if (!file.readWhole)
    return {};
  const int fd = RetryOnInterrupt(
      [&] { return ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0)
    return {};
  // Looked at again through the descriptor, in case the name was given to another file since.
  const char* replaced = ::fstat(fd, &info) == 0 ? NotRegularReason(info.st_mode) : nullptr;
  std::string problem;
  if (replaced != nullptr)
    problem = refused(replaced);
  else if (!endsWithin(fd, MaxStyleSheetBytes))
    problem = refused("it holds more than " + std::to_string(MaxStyleSheetBytes) +
                      " bytes, the most a style sheet may hold");
  ::close(fd);
  return problem;
}

}  // namespace

LaunchRequest ParseCommandLine(const std::vector<std::string>& args) {
  bool help = false;
  bool version = false;
  LaunchAction autostart = LaunchAction::Run;
  std::vector<ToolkitFile> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = arg.find('=') != std::string::npos;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--autostart" || arg.starts_with("--autostart=")) {
      std::string value;
      if (hasValue)
        value = arg.substr(arg.find('=') + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      if (value == "on")
        autostart = LaunchAction::AutostartOn;
      else if (value == "off")
        autostart = LaunchAction::AutostartOff;
      else
        return error("--autostart takes 'on' or 'off'");
    } else if (const auto name = optionName(arg)) {
      if (contains(ToolkitOptionsWithValue, *name)) {
        if (!hasValue && i + 1 >= args.size())
          return error("option '" + arg + "' needs a value");
        const std::string value = hasValue ? arg.substr(arg.find('=') + 1) : args[++i];
        if (auto file = toolkitFile(*name, arg, hasValue, value))
          files.push_back(std::move(*file));
      } else if (!contains(ToolkitFlags, *name) || hasValue) {
        return error("unknown option '" + arg + "'");
      }
    } else {
      return error("unexpected argument '" + arg + "'");
    }
  }
  if (help)
    return {LaunchAction::Help, {}, std::move(files)};
  if (version)
    return {LaunchAction::Version, {}, std::move(files)};
  return {autostart, {}, std::move(files)};
}

std::string ToolkitFileProblem(const std::vector<ToolkitFile>& files) {
  for (const ToolkitFile& file : files)
    if (std::string problem = problemOf(file); !problem.empty())
      return problem;
  return {};
}

std::string UsageText() {
  return "Usage: driftleaf [--autostart on|off] [--help] [--version]\n"
         "Sticky notes on the desktop. Right-click the tray icon for the menu: add a note,\n"
         "undo a delete, language, help, Exit. Only one copy runs per user.\n"
         "\n"
         "  --autostart on   start Driftleaf at login: writes the desktop entry\n"
         "                   $XDG_CONFIG_HOME/autostart/driftleaf.desktop\n"
         "                   (by default ~/.config/autostart/driftleaf.desktop)\n"
         "  --autostart off  no longer start it at login: removes that entry\n"
         "  --help           show this text\n"
         "  --version        show the version\n"
         "\n"
         "An installed Driftleaf keeps its notes in $XDG_DATA_HOME/driftleaf/Data/<login name>\n"
         "(by default ~/.local/share/driftleaf/Data/<login name>), wherever it is started from.\n"
         "Started from its build folder, it keeps them in Data/<login name> under the current\n"
         "folder. No option reads or changes the notes.\n";
}

std::string VersionText() {
  return std::string("driftleaf ") + DRIFTLEAF_VERSION + "\n";
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // The range starts past the program's name, so argc must be at least 1.
  const LaunchRequest request = ParseCommandLine({argv + 1, argv + argc});
  switch (request.action) {
    case LaunchAction::Run:
      return std::nullopt;
    case LaunchAction::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case LaunchAction::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case LaunchAction::Error:
      std::fprintf(stderr, "%s\n", request.error.c_str());
      return 2;
    // Only these two leave the switch without returning; their work can throw and is done in the
    // try block below, where a failure becomes status 1.
    case LaunchAction::AutostartOn:
    case LaunchAction::AutostartOff:
      break;
  }
  try {
    const auto program = RunningProgram();
    if (!program)
      throw std::runtime_error("Driftleaf cannot tell where its program file is");
    const std::string told = SetAutostart(request.action == LaunchAction::AutostartOn,
                                          UserFoldersFromEnvironment().configHome, *program);
    std::printf("%s\n", told.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace driftleaf
