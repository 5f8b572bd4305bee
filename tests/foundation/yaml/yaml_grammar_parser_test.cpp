#include "foundation/yaml/yaml_grammar_parser.h"
#include "tests/foundation/yaml/yaml_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace riposte {
namespace {

// A compact picture of a tree: scalars in quotes, sequences in brackets, mappings in braces,
// none as ~, so a table can state a whole expected tree in one text.
using testing::Shape;

std::string StreamShape(const YamlTreeStream& stream) {
  std::string out;
  for (const auto& document : stream.Documents) {
    if (!out.empty()) out += " | ";
    out += Shape(document->Root);
  }
  return out;
}

// Parses and gives the shape, or "fail" when the text does not parse.
std::string Parsed(std::string_view text) {
  const YamlTextInput input(text);
  YamlGrammarParser parser;
  YamlParseResult result = parser.Parse(input);
  return result.Success ? StreamShape(result.Stream) : "fail";
}

TEST(YamlGrammarParser, Trees) {
  struct Case {
    const char* text;
    const char* shape;
  };
  const Case cases[] = {
      {"", ""},
      {"# only a comment\n", ""},
      {"k: v", "{'k':'v'}"},
      {"k: v\nk2: v2\n", "{'k':'v','k2':'v2'}"},
      {"- - x", "[['x']]"},
      {"- a\n- b\n", "['a','b']"},
      {"a:\n  b: c\n  d: e\nf: g\n", "{'a':{'b':'c','d':'e'},'f':'g'}"},
      {"a:\n- 1\n- 2\n", "fail"},  // a sequence value needs more indentation than its key
      {"a:\n  - 1\n  - 2\n", "{'a':['1','2']}"},
      {"- a: 1\n  b: 2\n", "[{'a':'1','b':'2'}]"},
      {"? a\n: b\n", "{'a':'b'}"},
      {"k:\n", "{'k':''}"},
      {"- \n- b", "['','b']"},
      {"-a", "'-a'"},
      {"plain text\n  folded on\n", "'plain text folded on'"},
      {"a # comment\n", "'a'"},
      {"ab#c", "'ab#c'"},
      {"a: b:c", "{'a':'b:c'}"},
      {"[a, b]", "['a','b']"},
      {"[a, [b, c]]", "['a',['b','c']]"},
      {"{a: b, c: d}", "{'a':'b','c':'d'}"},
      {"{a:b}", "{'a:b':''}"},
      {"[? a : b]", "[{'a':'b'}]"},
      {"[]", "fail"},
      {"{}", "fail"},
      {"[a: b]", "fail"},
      {"[!tag]", "['']"},
      {"'it''s'", "'it's'"},
      {"\"a\\tb\"", "'a\tb'"},
      {"\"\\u00e9\\u00C9\"", "'\xC3\xA9\xC3\x89'"},
      {"\"\\ud83d\\ude00\"", "'\xF0\x9F\x98\x80'"},
      {"\"\\ud83d\"", "'\xEF\xBF\xBD'"},
      {"\"\\u00e\"", "fail"},
      {"\"\\U0001F600\"", "fail"},
      {"\"\\'\"", "'''"},
      {"\"\\x41\"", "'A'"},
      {"\"one  \n  two\"", "'one two'"},
      {"\"one\\\n  two\"", "'onetwo'"},
      {"--- a\n--- b\n", "'a' | 'b'"},
      {"a\n...\n--- b\n", "'a' | 'b'"},
      {"%YAML 1.2\n--- a\n", "'a'"},
      {"%YAML 1.2\na\n", "fail"},
      {"---\n", "''"},
      {"a: b\n\tc: d\n", "fail"},
      {"- &x a\n- *x\n", "['a','a']"},
      {"- *x\n- &x a\n", "[~,'a']"},
      {"--- &x a\n--- *x\n", "'a' | ~"},
      {"- !tag\n- b\n", "fail"},
      {"- !tag", "['']"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << "text: " << c.text;
}

TEST(YamlGrammarParser, BlockScalars) {
  struct Case {
    const char* text;
    const char* scalar;
  };
  const Case cases[] = {
      {"|\n a", "a\n"},  // clip adds the line feed the text lacks
      {"|\n a\n", "a\n"},
      {"|+\n a\n\n\n", "a\n\n\n"},
      {"|-\n a\n\n\n", "a"},
      {"|\n a\n\n\n", "a\n"},
      {"|\n a\n  b\n c\n", "a\n b\nc\n"},
      {"|2\n   a\n", "a\n"},  // more spaces on the first line raise the indentation
      {"|\n", ""},
      {">\n a\n b\n", "a b\n"},
      {">\n a\n\n\n\n b\n", "a\nb\n"},
      {">-\n a\n b\n", "a b"},
      {"k: |\n  x\n  y\nz: w\n", nullptr},
  };
  for (const Case& c : cases) {
    const YamlTreeStream stream = YamlGrammarParser::ParseText(c.text);
    ASSERT_EQ(stream.Documents.size(), 1u) << c.text;
    const auto& root = stream.Documents[0]->Root;
    if (!c.scalar) {
      EXPECT_EQ(Shape(root), "{'k':'x\ny\n','z':'w'}");
      continue;
    }
    ASSERT_EQ(root->Kind(), YamlNodeKind::Scalar) << c.text;
    EXPECT_EQ(static_cast<const YamlTreeScalar&>(*root).Text, c.scalar) << c.text;
  }
}

TEST(YamlGrammarParser, PropertiesAndAnchors) {
  const YamlTreeStream stream = YamlGrammarParser::ParseText(
      "a: &n first\nb: &n second\nc: *n\nd: !t x\ne: !!str y\nf: !<tag:x%41> z\n");
  const auto root = stream.RootMapping(0);
  ASSERT_TRUE(root);
  // The later anchor of a name wins, and the alias is that node itself.
  EXPECT_EQ(root->Find("c")->Value, root->Find("b")->Value);
  EXPECT_EQ(root->GetText("c"), "second");
  const auto tag_of = [&](const char* key) {
    return root->Find(key)->Value->Properties->Tag;
  };
  EXPECT_EQ(std::dynamic_pointer_cast<YamlShorthandTag>(tag_of("d"))->Suffix, "t");
  EXPECT_EQ(std::dynamic_pointer_cast<YamlShorthandTag>(tag_of("e"))->Suffix, "str");
  EXPECT_EQ(std::dynamic_pointer_cast<YamlVerbatimTag>(tag_of("f"))->Uri, "tag:xA");
  // A lone tag in a flow sequence: an empty scalar carrying it.
  const YamlTreeStream flow = YamlGrammarParser::ParseText("[!word]");
  const auto& item = static_cast<const YamlTreeSequence&>(*flow.Documents[0]->Root).Items[0];
  EXPECT_EQ(std::dynamic_pointer_cast<YamlShorthandTag>(item->Properties->Tag)->Suffix, "word");
}

TEST(YamlGrammarParser, Directives) {
  const YamlTreeStream stream =
      YamlGrammarParser::ParseText("%YAML 1.2\n%TAG !e! tag:example.com,2000:\n%FOO a b\n--- x\n");
  const auto& directives = stream.Documents.at(0)->Directives;
  ASSERT_EQ(directives.size(), 3u);
  const auto version = std::dynamic_pointer_cast<YamlVersionDirective>(directives[0]);
  EXPECT_EQ(version->Version.Major, "1");
  EXPECT_EQ(version->Version.Minor, "2");
  const auto tag = std::dynamic_pointer_cast<YamlTagDirective>(directives[1]);
  EXPECT_EQ(std::dynamic_pointer_cast<YamlNamedHandle>(tag->Handle)->Name, "e");
  EXPECT_EQ(std::dynamic_pointer_cast<YamlGlobalPrefix>(tag->Prefix)->Prefix,
            "tag:example.com,2000:");
  const auto reserved = std::dynamic_pointer_cast<YamlReservedDirective>(directives[2]);
  EXPECT_EQ(reserved->Name, "FOO");
  EXPECT_EQ(reserved->Parameters, (std::vector<std::string>{"a", "b"}));
}

TEST(YamlTextInput, LinesAndColumns) {
  struct Case {
    const char* text;
    int pos;
    int line;
    int column;
  };
  const Case cases[] = {
      {"ab", 2, 2, 1},          // the end of a text without line breaks
      {"\tx", 1, 1, 5},         // a tab counts 4
      {"a\r", 1, 1, 2},         // a carriage return alone starts no line
      {"a\nb", 2, 2, 1},
      {"\xC3\xA9x", 2, 1, 2},   // columns count characters, not bytes
      {"a\n", 2, 3, 1},
  };
  for (const Case& c : cases) {
    const YamlTextInput input(c.text);
    EXPECT_EQ(input.LineAndColumn(c.pos), std::make_pair(c.line, c.column)) << c.text;
  }
}

TEST(YamlGrammarParser, ErrorReport) {
  const YamlTextInput input("a: [b\n");
  YamlGrammarParser parser;
  EXPECT_FALSE(parser.Parse(input).Success);
  const std::string report = parser.ErrorReport();
  // One entry per line, the failures inside before the stream's own at the end.
  ASSERT_FALSE(parser.Errors().empty());
  EXPECT_EQ(report.back(), '\n');
  EXPECT_NE(report.find("line 1, column 4, at '['"), std::string::npos) << report;
  EXPECT_EQ(parser.Errors().back().Message, "text after the end of the stream");
  try {
    YamlGrammarParser::ParseText("a: [b\n");
    FAIL();
  } catch (const YamlError& error) {
    EXPECT_EQ(error.what(), report);
  }
}

TEST(YamlGrammarParser, Bounds) {
  // Nesting past the limit, block and flow, and a text over the size setting.
  std::string deep_flow(YamlGrammarParser::kMaxDepth + 1, '[');
  std::string deep_block;
  for (int i = 0; i <= YamlGrammarParser::kMaxDepth; ++i) deep_block += "- ";
  deep_block += "x";
  for (const std::string& text : {deep_flow, deep_block}) {
    const YamlTextInput input(text);
    YamlGrammarParser parser;
    EXPECT_FALSE(parser.Parse(input).Success);
    ASSERT_EQ(parser.Errors().size(), 1u);
    EXPECT_NE(parser.Errors()[0].Message.find("deeper than 500"), std::string::npos);
    EXPECT_NE(parser.ErrorReport().find("line 1, column"), std::string::npos);
  }
  const size_t saved = YamlGrammarParser::MaxTextBytes;
  YamlGrammarParser::MaxTextBytes = 4;
  EXPECT_THROW(YamlGrammarParser::ParseText("a: bc"), YamlError);
  YamlGrammarParser::MaxTextBytes = saved;
  // Just within the limit, nesting parses (and fits the stack of every build).
  std::string nested;
  for (int i = 0; i < YamlGrammarParser::kMaxDepth - 5; ++i) nested += "- ";
  EXPECT_NO_THROW(YamlGrammarParser::ParseText(nested + "x"));
}

TEST(YamlGrammarParser, WorkBudgetStopsBacktracking) {
  // Nested explicit keys whose end fails: each level reads what it holds twice over.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "? ";
  text += "[x\n";
  const YamlTextInput input(text);
  YamlGrammarParser parser;
  EXPECT_FALSE(parser.Parse(input).Success);
  ASSERT_EQ(parser.Errors().size(), 1u);
  EXPECT_EQ(parser.Errors()[0].Message, "the text needs too much work to read");
  EXPECT_LE(parser.Work(), YamlGrammarParser::kWorkAllowance +
                               YamlGrammarParser::WorkPerByte * static_cast<int64_t>(text.size()) + 1);
}

TEST(YamlTree, AliasesShareAndRenderingsAreBounded) {
  const YamlTreeStream stream = YamlGrammarParser::ParseText("a: &x {k: 1}\nb: *x\n");
  const auto root = stream.RootMapping(0);
  root->GetMapping("b")->Set("k", std::string("2"));
  EXPECT_EQ(root->GetMapping("a")->GetText("k"), "2");
  EXPECT_EQ(root->ToString(), "{a: {k: 2}, b: {k: 2}}");
  EXPECT_THROW(root->GetText("a"), YamlError);
  EXPECT_EQ(root->GetText("missing"), std::nullopt);
  // Each level names the one before nine times: the rendering stops instead of expanding.
  std::string laughs = "a: &l0 [x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i < 10; ++i) {
    laughs += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [";
    for (int k = 0; k < 9; ++k) laughs += std::string(k ? " , " : "") + "*l" + std::to_string(i - 1);
    laughs += " ]\n";  // an alias name runs to the next space
  }
  const YamlTreeStream bomb = YamlGrammarParser::ParseText(laughs);
  const size_t saved = YamlTreeNode::MaxRenderedNodes;
  YamlTreeNode::MaxRenderedNodes = 10000;
  EXPECT_THROW(bomb.RootMapping(0)->ToString(), YamlError);
  YamlTreeNode::MaxRenderedNodes = saved;
  const YamlTreeStream scalar_root = YamlGrammarParser::ParseText("x");
  EXPECT_THROW(scalar_root.RootMapping(0), YamlError);
  EXPECT_THROW(scalar_root.RootMapping(1), std::out_of_range);
}

}  // namespace
}  // namespace riposte
