// The YAML reader on any bytes: it reads or reports, never crashes, and stays within its
// bounds of work; what it reads renders within its bound of nodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/yaml/yaml_grammar_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::YamlGrammarParser;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const riposte::YamlTextInput input(text);
  YamlGrammarParser parser;
  riposte::YamlParseResult result = parser.Parse(input);
  const int64_t budget =
      YamlGrammarParser::kWorkAllowance + YamlGrammarParser::WorkPerByte * input.Length();
  if (parser.Work() > budget + 1) std::abort();
  if (!result.Success) {
    if (parser.Errors().empty()) std::abort();
    parser.ErrorReport();
    return 0;
  }
  riposte::YamlTreeNode::MaxRenderedNodes = 100000;
  for (const auto& document : result.Stream.Documents) {
    if (!document->Root) continue;
    try {
      document->Root->ToString();
    } catch (const riposte::YamlError&) {
    }
  }
  return 0;
}
