// The reader against the YAML library: the same trees inside the subset both read, and on each
// departure the reader's own result.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>

#include "foundation/yaml/yaml_grammar_parser.h"
#include "tests/foundation/yaml/yaml_shape.h"
#include "foundation/internal/yaml/yaml_vector.h"

namespace riposte {
namespace {

using testing::Shape;

std::string Shape(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence: {
      std::string out = "[";
      for (const auto& item : node) out += (out.size() > 1 ? "," : "") + Shape(item);
      return out + "]";
    }
    case YAML::NodeType::Map: {
      std::string out = "{";
      for (const auto& entry : node) {
        out += (out.size() > 1 ? "," : "") + Shape(entry.first) + ":" + Shape(entry.second);
      }
      return out + "}";
    }
    case YAML::NodeType::Null:
      return "'" + (node.Tag() == "?" || node.Scalar() == "~" ? node.Scalar() : "") + "'";
    default:
      return "'" + node.Scalar() + "'";
  }
}

std::string Ours(const std::string& text) {
  try {
    const YamlTreeStream stream = YamlGrammarParser::ParseText(text);
    return stream.Documents.empty() ? "" : Shape(stream.Documents[0]->Root);
  } catch (const YamlError&) {
    return "fail";
  }
}

std::string Reference(const std::string& text) {
  try {
    return Shape(YAML::Load(text));
  } catch (const YAML::Exception&) {
    return "fail";
  }
}

TEST(YamlReference, SharedSubsetReadsAlike) {
  const char* const texts[] = {
      "k: v\n",
      "a: 1\nb: [x, y]\nc: {d: e}\n",
      "- a\n- - b\n  - c\n- d: e\n  f: g\n",
      "outer:\n  inner:\n    leaf: 'quoted ''text'''\n  other: \"esc\\tx\\u00e9\"\n",
      "text: |\n  line one\n  line two\nnext: >\n  folded\n  lines\n",
      "list:\n  - &a anchored\n  - *a\n",
      "plain: several words here  # and a comment\n",
      "? explicit\n: value\n",
      "k: \"two\n  lines\"\n",
      "url: http://example.com/a?b=c#d\n",
      "--- first\n",
  };
  for (const char* text : texts) EXPECT_EQ(Ours(text), Reference(text)) << text;
}

TEST(YamlReference, Departures) {
  struct Case {
    const char* text;
    const char* ours;  // the library reads these otherwise
  };
  const Case cases[] = {
      {"[]", "fail"},                 // flow collections need an entry
      {"[a: b]", "fail"},             // no implicit pair inside a flow sequence
      {"\"\\U0001F600\"", "fail"},    // no eight-digit escape
      {"|\n a", "'a\n'"},             // clip ends a scalar at the end of the text with a line feed
      {">\n a\n\n\n\n b\n", "'a\nb\n'"},  // three empty lines fold to one break
      {"- *x\n- &x a\n", "[~,'a']"},  // an alias before its anchor is none
      {"a:\n- 1\n", "fail"},          // a sequence value is indented past its key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ours(c.text), c.ours) << c.text;
    EXPECT_NE(Ours(c.text), Reference(c.text)) << c.text;
  }
}

TEST(YamlVector, ReadsTwoNumbers) {
  struct Case {
    const char* text;
    float x;
    float y;
  };
  const Case cases[] = {
      {"[1.5, -2]", 1.5f, -2.0f},
      {"[1, 2, 3]", 1.0f, 2.0f},
      {"[\"1,5\", 0]", 15.0f, 0.0f},  // a comma groups digits, it is no decimal comma
      {"~", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const engine::Vector2 v = YamlVector::Read(YAML::Load(c.text));
    EXPECT_EQ(v.x, c.x) << c.text;
    EXPECT_EQ(v.y, c.y) << c.text;
  }
  EXPECT_EQ(YamlVector::Read(YAML::Node()).x, 0.0f);
  for (const char* bad : {"[1]", "[[1], 2]", "[a, 2]", "[1e99, 0]", "{a: 1}", "7"}) {
    EXPECT_THROW(YamlVector::Read(YAML::Load(bad)), YamlError) << bad;
  }
}

}  // namespace
}  // namespace riposte
