#pragma once
// The text a YAML parse reads, with its line starts for error positions. Positions are bytes;
// columns count characters, a tab as 4. Invalid UTF-8 is replaced by U+FFFD on the way in.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte {

class YamlTextInput {
 public:
  explicit YamlTextInput(std::string_view text);

  int Length() const { return static_cast<int>(text_.size()); }
  bool HasInput(int pos) const { return pos >= 0 && pos < Length(); }
  // Outside the text: std::out_of_range.
  char CharAt(int pos) const;
  std::string Substring(int pos, int count) const;
  const std::string& Text() const { return text_; }
  // 0, one after every line feed, then the length (twice when the text ends in a line feed).
  const std::vector<int>& LineStarts() const { return line_starts_; }

  // Line and column counted from 1.
  std::pair<int, int> LineAndColumn(int pos) const;
  std::string FormatError(int pos, std::string_view message) const;

 private:
  std::string text_;
  std::vector<int> line_starts_;
};

}  // namespace riposte
