#pragma once
// The runner played as a test drives it: the game runs with the options and its printed output
// is answered as text (the exit code through `code`).
#include <cstdio>
#include <string>

#include "app/runner.h"
#include "app/runner_options.h"

namespace riposte::app::testing {

inline std::string RunWithOutput(const RunnerOptions& options, int& code) {
  code = -1;
  std::FILE* out = std::tmpfile();
  if (!out) return {};
  code = RunGame(options, out);
  std::rewind(out);
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  std::fclose(out);
  return text;
}

}  // namespace riposte::app::testing
