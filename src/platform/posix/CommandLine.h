#pragma once
// The program's own command-line options. Each is answered on the terminal and ends the
// program before any window, lock or store is touched. Options of the toolkit (such as the
// "-session" a session manager restarts the program with) pass through to it unchanged.

#include <optional>
#include <string>
#include <vector>

namespace driftleaf {

enum class LaunchAction { Run, Help, Version, AutostartOn, AutostartOff, Error };

struct LaunchRequest {
  LaunchAction action = LaunchAction::Run;
  std::string error;  // for Error: one line saying what is wrong
};

// `args` are the arguments after the program's name. Help wins over every other option,
// then Version; of several --autostart options the last one counts; any unknown option or
// stray argument makes the whole line an Error.
LaunchRequest ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();    // for --help
std::string VersionText();  // for --version: "driftleaf <version>"

// Answers the command line's option on the terminal (the text on standard output, an error on
// standard error) and returns the exit status: 0 when answered, 1 when --autostart failed, 2
// for a wrong command line; none when there is no option of the program's own and it is to run.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace driftleaf
