// Every benchmark program reads the game's keys from the shipped secrets file before it runs, as
// the runner does at start-up: enciphered documents and signed saves depend on them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/secrets_file.h"

namespace {

const bool kLoaded = [] {
  std::string error;
  if (!riposte::SecretsFile::Load(riposte::SecretsFile::PathIn(RIPOSTE_ASSETS_DIR), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return true;
}();

}  // namespace
