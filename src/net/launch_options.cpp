/*
 * Turns one marked command-line argument into a map of named options. Get runs the whole chain on
 * each call: GetArgs supplies the arguments, Parse picks the marked one, strips the markers and
 * cuts the rest into pairs, and CommandLine supplies the text for the error when a key is absent.
 * Nothing is kept between calls. MatchOptions stands apart and works on just the words and table
 * it is given.
 */
#include "net/launch_options.h"

#include "device/debug_log.h"
#include "net/launch_option_names.h"
#include "platform/engine/environment.h"

namespace riposte {
namespace n = names::launch;

const std::vector<std::string>& LaunchOptions::GetArgs() { return engine::Environment::GetCommandLineArgs(); }

std::string LaunchOptions::CommandLine() {
  const auto& args = GetArgs();
  if (args.empty()) {
    DebugLog::LogError("Launch options: the process has no command line");
    return {};
  }
  std::string line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += n::kJoinSeparator;
    line += args[i];
  }
  return line;
}

// The marker counts anywhere in the argument, not just at its start.
bool LaunchOptions::HasMarker(std::string_view argument) {
  return argument.find(n::kMarker) != std::string_view::npos;
}

LaunchOptions::Options LaunchOptions::Parse() { return Parse(GetArgs()); }

LaunchOptions::Options LaunchOptions::Parse(const std::vector<std::string>& args) {
  Options options;
  const std::string* marked = nullptr;
  int count = 0;
  for (const auto& arg : args) {
    if (!HasMarker(arg)) continue;
    ++count;
    // Points into args, which outlives its use below; it is read only when the count is exactly
    // one.
    marked = &arg;
  }
  if (count != 1) {
    DebugLog::LogError(count == 0 ? "Launch options: no argument holds the options"
                                  : "Launch options: more than one argument holds options");
    return options;
  }
  // Every marker goes, those that removing another one joins too ("launc" + "launch:" + "h:"):
  // one left inside a value would make it an options argument of its own.
  std::string rest;
  const std::string_view marker = n::kMarker;
  // The text before each new character holds no marker, so checking the end is enough:
  // "launclaunch:h:" shrinks to "launc" and later to nothing.
  for (const char c : *marked) {
    rest.push_back(c);
    if (std::string_view(rest).ends_with(marker)) rest.resize(rest.size() - marker.size());
  }

  std::string_view pieces = rest;
  // "server=test;lang=de" gives "server=test" (end is 11, so 12 characters go) and then "lang=de".
  // A trailing ';' leaves an empty last piece, which is skipped with the warning.
  while (true) {
    const size_t end = pieces.find(n::kPairSeparator);
    const std::string_view piece = pieces.substr(0, end);
    const size_t equals = piece.find(n::kKeySeparator);
    if (equals == std::string_view::npos || piece.find(n::kKeySeparator, equals + 1) != std::string_view::npos) {
      DebugLog::LogWarning("Launch options: skipped \"" + std::string(piece) + "\", not key=value");
    } else {
      // "a=" stores an empty value and "=b" an empty key; a piece with two '=' never gets here.
      options.insert_or_assign(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
    }
    if (end == std::string_view::npos) break;
    pieces.remove_prefix(end + 1);
  }
  return options;
}

std::string LaunchOptions::Get(std::string_view key) {
  const Options options = Parse();
  if (const auto it = options.find(key); it != options.end()) return it->second;
  DebugLog::LogError("Launch options: no option " + std::string(key) + " in " + CommandLine());
  return {};
}

std::vector<CommandLineOption> LaunchOptions::MatchOptions(const std::vector<std::string>& words,
                                                          const std::vector<CommandLineOption>& known) {
  std::vector<CommandLineOption> matched;
  for (const std::string& word : words) {
    if (word.size() < 2 || (word.front() != '-' && word.front() != '/')) continue;
    // One marker character is removed, so "--x" looks for an option named "-x".
    const std::string_view name = std::string_view(word).substr(1);
    for (const CommandLineOption& option : known) {
      if (option.name == name) {
        matched.push_back(option);
        // The first known option of a name wins; a word given twice is matched twice.
        break;
      }
    }
  }
  return matched;
}

}  // namespace riposte
