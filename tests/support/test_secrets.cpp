// Every test program reads the game's keys from the shipped secrets file, the way the runner
// does at start-up, before the first test: golden signatures and enciphered fixtures depend on
// them. Linked in by its anchor (cmake/Riposte.cmake).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/secrets_file.h"

extern "C" int riposte_test_secrets_anchor = 0;

namespace {

const bool kLoaded = [] {
  std::string error;
  if (!riposte::SecretsFile::Load(riposte::SecretsFile::PathIn(RIPOSTE_TEST_ASSETS), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return true;
}();

}  // namespace
