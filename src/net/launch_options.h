#pragma once
// Named options on the process's command line: one argument holds the marker and key=value
// pairs separated by ';'. They are read afresh on every query. Every line goes through the
// switchable developer log, so normal runs print nothing; the answers do not depend on it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

// One option the argument parser knows: its name and its kind.
struct CommandLineOption {
  CommandLineOption(std::string_view optionName, std::int32_t optionKind) : name(optionName), kind(optionKind) {}
  std::string name;
  std::int32_t kind = 0;
};

class LaunchOptions {
 public:
  using Options = std::map<std::string, std::string, std::less<>>;

  // The program path first (the runner's arguments that are not its own options).
  static const std::vector<std::string>& GetArgs();
  // The arguments joined for messages; empty (and an error line) without any.
  static std::string CommandLine();
  static bool HasMarker(std::string_view argument);
  // The pairs of the one marked argument; none marked, or more than one, gives an error line
  // and no options. A piece that is not exactly key=value is skipped with a warning; a key
  // given twice keeps its last value. Keys and values are untrimmed and case-sensitive.
  static Options Parse();
  static Options Parse(const std::vector<std::string>& args);
  // The option's value; empty text (and an error line) when it is not given.
  static std::string Get(std::string_view key);
  // The words of a command line that name a known option: a word beginning with '-' or '/'
  // (either marker, once) whose rest equals an option's name gives that option, in word order;
  // other words and unknown names give nothing.
  static std::vector<CommandLineOption> MatchOptions(const std::vector<std::string>& words,
                                                     const std::vector<CommandLineOption>& known);
};

}  // namespace riposte
