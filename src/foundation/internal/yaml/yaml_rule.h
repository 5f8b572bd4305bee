#pragma once
// The rule discipline shared by the grammar's two source files (not for other users).
#include <string>
#include <string_view>

#include "foundation/yaml/yaml_grammar_parser.h"
#include "platform/engine/unicode.h"

namespace riposte {

// Notes the error count and the start; Ok drops the entries since, Fail adds one where the
// failing element was tried and goes back to the start, FailQuiet only goes back (a choice
// whose alternatives have reported already).
class YamlGrammarParser::Rule {
 public:
  explicit Rule(YamlGrammarParser& parser)
      : parser_(parser), errors_(parser.errors_.size()), start_(parser.position_) {
    parser.Tick();
  }
  bool Ok() {
    parser_.DropErrors(errors_);
    return true;
  }
  bool Fail(std::string_view message) {
    parser_.AddError(message);
    parser_.position_ = start_;
    return false;
  }
  bool FailQuiet() {
    parser_.position_ = start_;
    return false;
  }
  // Zero or more steps; a step that succeeds without reading ends the repetition too.
  template <class Step>
  void Repeat(Step&& step) {
    for (;;) {
      const int before = parser_.position_;
      if (!step() || parser_.position_ == before) return;
    }
  }

 private:
  YamlGrammarParser& parser_;
  size_t errors_;
  int start_;
};

// One flow collection deeper for as long as it lives.
class YamlGrammarParser::FlowLevel {
 public:
  explicit FlowLevel(YamlGrammarParser& parser) : parser_(parser) {
    ++parser.flow_depth_;
    parser.CheckDepth();
  }
  ~FlowLevel() { --parser_.flow_depth_; }
  FlowLevel(const FlowLevel&) = delete;
  FlowLevel& operator=(const FlowLevel&) = delete;

 private:
  YamlGrammarParser& parser_;
};

inline int HexNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Percent escapes may spell bytes that are no UTF-8.
inline std::string SanitizedUtf8(const std::string& bytes) {
  return engine::unicode::FromUtf8(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace riposte
