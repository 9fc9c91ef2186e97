#pragma once
// The program's own command-line options. Each is answered on the terminal and ends the
// program before any window, lock or store is touched. Options of the toolkit (such as the
// "-session" a session manager restarts the program with) pass through to it unchanged, once
// the files two of them name have passed the check the store's files pass.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace driftleaf {

enum class LaunchAction { Run, Help, Version, AutostartOn, AutostartOff, Error };

// A file that an option of the toolkit has it read as it starts: the style sheet
// (-stylesheet X or -stylesheet=X), read whole, and the windows' icon (-qwindowicon X, a file
// only when X is an absolute path: Qt takes any other X for the name of a theme's icon).
struct ToolkitFile {
  std::string option;  // as written, the value included
  std::string path;
  bool readWhole = false;  // the style sheet
};

struct LaunchRequest {
  LaunchAction action = LaunchAction::Run;
  std::string error;                      // for Error: one line saying what is wrong
  std::vector<ToolkitFile> toolkitFiles;  // for Run and the answered options
};

// `args` are the arguments after the program's name. Help wins over every other option,
// then Version; of several --autostart options the last one counts; any unknown option or
// stray argument makes the whole line an Error.
LaunchRequest ParseCommandLine(const std::vector<std::string>& args);

// The largest style sheet handed to the toolkit. Qt reads the sheet whole and holds some 35
// times its size while it parses it (measured with Qt 6.4: a process of 26 MB grows to 60 MB and
// starts 50 ms later with a 1 MiB sheet, to 610 MB and 0.7 s with 16 MiB); style sheets are a
// few kilobytes to a few hundred.
constexpr std::size_t MaxStyleSheetBytes = 1024 * 1024;

// Why the toolkit must not be given the files the command line names: one that is not a
// regular file (a FIFO would hold the start for ever, a device such as /dev/zero would be read
// until memory runs out), or a style sheet of more than MaxStyleSheetBytes (also one of /proc
// that says it is empty and never ends). One line, as the other errors; empty when every file
// may be read, and for a file that cannot be reached at all, which Qt passes over. A relative
// path is looked up in the current folder, as Qt does when it reads it.
std::string ToolkitFileProblem(const std::vector<ToolkitFile>& files);

std::string UsageText();    // for --help
std::string VersionText();  // for --version: "driftleaf <version>"

// Answers the command line's option on the terminal (the text on standard output, an error on
// standard error) and returns the exit status: 0 when answered, 1 when --autostart failed, 2
// for a wrong command line; none when there is no option of the program's own and it is to run.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace driftleaf
