#include <cstdio>
#include <string>

#include "app/exit_codes.h"
#include "app/runner.h"
#include "app/runner_options.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = riposte::app::ParseRunnerOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "riposte: %s\n%s", error.c_str(), riposte::app::RunnerUsage().c_str());
    return riposte::app::kExitUsage;
  }
  if (options->show_help) {
    std::fputs(riposte::app::RunnerUsage().c_str(), stdout);
    return riposte::app::kExitDone;
  }
  return riposte::app::RunGame(*options);
}
