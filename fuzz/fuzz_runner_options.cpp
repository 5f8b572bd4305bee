// The runner's command line on any arguments (one per NUL byte): it answers options or an
// error, never both and never neither, and what it answers stays in the ranges it promises. The
// arguments it leaves to the game give launch options whose keys and values hold no separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "net/launch_option_names.h"
#include "net/launch_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> args = {"riposte"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());

  std::string error;
  const auto options =
      riposte::app::ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
  if (options.has_value() == !error.empty()) std::abort();
  if (!options) return 0;
  if (options->max_frames < 0 || options->retries < 0 || options->retries > 100) std::abort();
  if (options->fights && (*options->fights < 1 || *options->fights > 1'000'000)) std::abort();
  for (const auto& action : options->pointer_actions) {
    if (action.frame < 0) std::abort();
  }
  for (const auto& key : options->key_actions) {
    if (key.frame < 0 || key.until < key.frame || key.key <= 0) std::abort();
  }
  for (const auto& shot : options->screenshots) {
    if (shot.frame < 0 || shot.path.empty()) std::abort();
  }
  options->PlaysFights();
  namespace n = riposte::names::launch;
  for (const auto& [key, value] : riposte::LaunchOptions::Parse(options->command_line)) {
    for (const std::string* text : {&key, &value}) {
      if (text->find(n::kPairSeparator) != std::string::npos || text->find(n::kKeySeparator) != std::string::npos ||
          riposte::LaunchOptions::HasMarker(*text)) {
        std::abort();
      }
    }
  }
  return 0;
}
