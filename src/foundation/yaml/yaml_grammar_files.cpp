// The entry points that take a file or an engine asset: both drop a byte-order mark.
#include <fstream>
#include <stdexcept>

#include "foundation/yaml/yaml_grammar_parser.h"
#include "platform/engine/assets.h"

namespace riposte {

namespace {

constexpr std::string_view kYamlGrammarFilesByteOrderMark = "\xEF\xBB\xBF";

// Returns a view into the caller's text, which has to outlive it. At most one leading mark is
// dropped.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kYamlGrammarFilesByteOrderMark))
    text.remove_prefix(kYamlGrammarFilesByteOrderMark.size());
  return text;
}

}  // namespace

YamlTreeStream YamlGrammarParser::ParseFile(const std::string& path) {
  // Opening at the end makes tellg give the size, and binary mode keeps it equal to the bytes
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::streamoff size = in.tellg();
  if (size < 0) throw std::runtime_error("cannot read " + path);
  // Checked before the buffer is allocated. The three extra bytes let a text of exactly
  // MaxTextBytes pass with its mark.
  if (static_cast<uint64_t>(size) > MaxTextBytes + kYamlGrammarFilesByteOrderMark.size()) {
    throw TooLong();
  }
  // Back to the start, as the stream was opened at its end.
  in.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), size)) throw std::runtime_error("cannot read " + path);
  return ParseText(WithoutByteOrderMark(text));
}

YamlTreeStream YamlGrammarParser::ParseAsset(const engine::TextAsset* asset) {
  if (!asset) throw std::invalid_argument("no text asset");
  return ParseText(WithoutByteOrderMark(asset->text()));
}

}  // namespace riposte
