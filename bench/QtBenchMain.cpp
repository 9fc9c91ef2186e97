// One private X server (Xvfb on a display it picks itself, no window manager) for every Qt
// benchmark of the process, as the Qt-mapping tests have: the note windows are the program's own
// X windows there, as on every user's desktop, and a woken note's widget is shown and painted.
// The server goes with the process.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

#include "harness/Child.h"
#include "harness/XSession.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  driftleaf::e2e::Child server;
  try {
    driftleaf::e2e::StartXvfbForQt("1280x800x24", server);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "The Qt benchmarks need Xvfb (scripts/setup.sh installs it): %s\n",
                 failure.what());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
