/*
 * Turns the command line into options, then either ends early with an exit code or returns what
 * RunGame returns. Refused options are checked before help, so help asked for together with one
 * still ends in the usage exit code.
 */
#include <cstdio>
#include <string>

#include "app/exit_codes.h"
#include "app/runner.h"
#include "app/runner_options.h"
#ifdef RIPOSTE_TEST_FAULTS
#include "app/test_faults.h"
#endif

int main(int argc, char** argv) {
  std::string error;
  bool usage_helps = true;
  auto options = riposte::app::ParseRunnerOptions(argc, argv, error, &usage_helps);
  if (!options) {
    // The usage text follows the error unless the parser has cleared usage_helps, which starts as
    // true.
    std::fprintf(stderr, "riposte: %s\n%s", error.c_str(),
                 usage_helps ? riposte::app::RunnerUsage().c_str() : "");
    return riposte::app::kExitUsage;
  }
  if (auto refused = riposte::app::RefuseDeveloperOptions(*options)) {
    std::fprintf(stderr, "%s\n", refused->c_str());
    return riposte::app::kExitUsage;
  }
  if (options->show_help) {
    std::fputs(riposte::app::RunnerUsage().c_str(), stdout);
    return riposte::app::kExitDone;
  }
#ifdef RIPOSTE_TEST_FAULTS
  if (!riposte::app::InstallTestFaults()) return riposte::app::kExitUsage;
#endif
  return riposte::app::RunGame(*options);
}
