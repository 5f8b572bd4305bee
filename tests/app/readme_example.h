#pragma once
// The examples of app/README.md, run as written by the runner tests: a code span found by a word
// it holds, split into the words a shell would give the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "tests/support/source_files.h"

namespace riposte::app::testing {

// The example's words, as a shell splits them: blanks apart, '...' kept whole.
inline std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (const char c : line) {
    if (c == '\'') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The README's code span that holds the marker; empty without one.
inline std::string ReadmeExample(const std::string& marker) {
  const std::string readme = riposte::testing::ReadSourceFile("app/README.md");
  const std::size_t at = readme.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t start = readme.rfind('`', at);
  const std::size_t end = readme.find('`', at);
  if (start == std::string::npos || end == std::string::npos) return {};
  return readme.substr(start + 1, end - start - 1);
}

// The example's runner options, as the example runs from the repository root: its home
// ("$(mktemp -d)") the given folder, its picture ("FRAME:/tmp/NAME") the given path, its server
// script named from the root. None, with the reason, when the words are not a runner's.
inline std::optional<RunnerOptions> ReadmeOptions(const std::string& example, const std::filesystem::path& home,
                                                  const std::string& pictureName, const std::string& picture,
                                                  std::string& error) {
  std::vector<std::string> words = ShellWords(example);
  if (words.size() < 2 || words[0] != "build/test/app/riposte") {
    error = "not a run of build/test/app/riposte: " + example;
    return std::nullopt;
  }
  bool pictured = false;
  for (std::string& word : words) {
    if (word == "$(mktemp") word = home.string();
    if (word.ends_with(":/tmp/" + pictureName)) {
      word = word.substr(0, word.find(':')) + ":" + picture;
      pictured = true;
    }
  }
  std::erase(words, std::string("-d)"));
  if (!pictured) {
    error = "no picture /tmp/" + pictureName + " in: " + example;
    return std::nullopt;
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
  if (options && !options->server_script.empty()) {
    options->server_script = (riposte::testing::SourceRoot() / options->server_script).string();
  }
  return options;
}

// An online example's output from its object tree on; empty, with the failure added, when the
// run never got online, a click found no object or no tree was dumped.
inline std::string ExampleTree(const std::string& text) {
  if (text.find("online: ready") == std::string::npos) {
    ADD_FAILURE() << "never online\n" << text;
    return {};
  }
  EXPECT_EQ(text.find("--click-on: no UI object"), std::string::npos) << "every click found its object";
  const std::size_t dump = text.find("object tree at frame");
  if (dump == std::string::npos) {
    ADD_FAILURE() << "no tree\n" << text;
    return {};
  }
  return text.substr(dump);
}

}  // namespace riposte::app::testing
