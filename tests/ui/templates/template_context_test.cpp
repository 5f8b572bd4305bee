/*
 * Checks condition trees loaded from XML and the template variables and functions used with them.
 * Tree loads one element and Holds evaluates it against the fixture's variables, while Render
 * formats a template against the same variables. In a template an underscore starts a variable and
 * a question mark a function. Variable names the stage doesn't know go to the game source, here a
 * fake. That source and the template cache are static, so the fixture resets both around a test.
 */
#include "ui/templates/template_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <set>
#include <vector>
#include <memory>
#include <string>

#include "platform/engine/debug.h"
#include "support/source_files.h"
#include "support/template_source_fake.h"
#include "ui/internal/templates/template_words.h"

namespace riposte {
namespace {

namespace tw = template_words;

class TemplateContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextTemplate::ClearCache();
    source_ = std::make_shared<testing::FakeTemplateSource>();
    TemplateContext::SetGameSource(source_);
  }
  void TearDown() override {
    TemplateContext::SetGameSource(nullptr);
    TextTemplate::ClearCache();
  }

  // Loads a condition tree from one XML element.
  std::unique_ptr<TemplateContext> Tree(const std::string& xml) {
    // Each call replaces the document, which frees the nodes of the one before, so a test may call
    // Tree again but must not keep nodes from an earlier call.
    doc_ = std::make_unique<pugi::xml_document>();
    EXPECT_TRUE(doc_->load_string(xml.c_str())) << xml;
    auto tree = std::make_unique<TemplateContext>();
    EXPECT_TRUE(tree->LoadTree(doc_->document_element())) << xml;
    return tree;
  }
  bool Holds(const std::string& xml) { return Tree(xml)->Evaluate(&vars_, nullptr); }

  // The text form of a template rendered against a context with the variables.
  // The rendered text of the template between two words, so that an empty answer stays
  // apart from the number 0.
  std::string Render(const std::string& source) {
    TemplateContext context;
    context.SetData(&vars_);
    TextBuilder builder;
    TextTemplate::Format(context, "v " + source + " w", builder);
    const std::string& t = builder.text;
    // An empty answer leaves the two words and their spaces, exactly 4 characters, and gives an
    // empty string below. The size check comes first because the subtractions would wrap on
    // shorter text.
    if (t.size() < 4 || t.compare(0, 2, "v ") != 0 || t.compare(t.size() - 2, 2, " w") != 0) {
      return "(unwrapped) " + builder.ToString();
    }
    return t.substr(2, t.size() - 4);
  }

  std::shared_ptr<testing::FakeTemplateSource> source_;
  StageVariables vars_;
  std::unique_ptr<pugi::xml_document> doc_;
  engine::LogCapture log_;
};

// An empty all holds and an empty any doesn't. The not attribute, given as 'true' or '1', inverts
// the result last, so a group without a mode turns from never holding to holding. An unknown mode
// counts as none: 'sideways' is false even without children, unlike an empty all.
TEST_F(TemplateContextTest, GroupsCombineTheirChildrenByMode) {
  struct Case {
    const char* xml;
    bool holds;
  } cases[] = {
      {"<all/>", true},
      {"<any/>", false},
      {"<all not='true'/>", false},
      {"<any not='1'/>", true},
      {"<all><equal left='1' right='1'/><equal left='1' right='2'/></all>", false},
      {"<any><equal left='1' right='2'/><equal left='1' right='1'/></any>", true},
      // The mode attribute holds over the element name.
      {"<any type='all'><equal left='1' right='2'/><equal left='1' right='1'/></any>", false},
      {"<group type='any'><equal left='1' right='1'/></group>", true},
      // No mode: never holds, even with children that do.
      {"<group><equal left='1' right='1'/></group>", false},
      {"<group not='true'><equal left='1' right='1'/></group>", true},
      {"<group type='sideways'/>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Holds(c.xml), c.holds) << c.xml;
}

TEST_F(TemplateContextTest, ModelessGroupStillEvaluatesEveryChild) {
  auto tree = Tree("<group><equal left='1' right='1'/><test value='1'/></group>");
  EXPECT_FALSE(tree->Evaluate(&vars_, nullptr));
  ASSERT_EQ(tree->Children.size(), 2u);
  // Evaluate hands the variables down through Data, so a skipped child would not point at vars_.
  // Both are reached although the group itself can't hold.
  for (const auto& child : tree->Children) EXPECT_EQ(child->Data, &vars_);
}

// The whole part is cut towards zero: 2.9 becomes 2, and -0.5 becomes 0, which passes >= 0 where
// rounding down to -1 would not. Clamping 3000000000 to 32 bits would make it equal to 2147483647,
// and that row expects false.
TEST_F(TemplateContextTest, ComparisonsOfNumbersAndTexts) {
  struct Case {
    const char* xml;
    bool holds;
  } cases[] = {
      // Numbers compare by their whole part.
      {"<equal left='2.9' right='2'/>", true},
      {"<greater left='2.9' right='2'/>", false},
      {"<greaterOrEqual left='-0.5' right='0'/>", true},
      {"<less left='1' right='2'/>", true},
      {"<lessOrEqual left='3' right='2'/>", false},
      // Balances beyond the 32-bit range still compare right.
      {"<greater left='3000000000' right='2999999999'/>", true},
      {"<equal left='3000000000' right='2147483647'/>", false},
      // Texts: equal texts are equal, not greater; the ordering types use ordinal order.
      {"<equal left='abc' right='abc'/>", true},
      {"<greater left='abc' right='abc'/>", false},
      {"<greaterOrEqual left='abc' right='abc'/>", true},
      {"<less left='abc' right='abd'/>", true},
      {"<equal left='abc' right='abd'/>", false},
      // A number against a text compares the number's text form.
      {"<equal left='5' right='five'/>", false},
      {"<equal left='' right=''/>", true},
      // Unknown element: texts by equality, numbers never.
      {"<similar left='a' right='a'/>", true},
      {"<similar left='1' right='1'/>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Holds(c.xml), c.holds) << c.xml;
}

// The expression comes from the value attribute or from the element's text, and is calculated
// first: 3-2 gives 1, and 1.0 counts as 1. A word or an empty value doesn't hold.
TEST_F(TemplateContextTest, TestNodesHoldOnExactlyOne) {
  struct Case {
    const char* xml;
    bool holds;
  } cases[] = {
      {"<test value='1'/>", true},
      {"<test value='1.0'/>", true},
      {"<test value='3-2'/>", true},
      {"<check value='word'/>", false},
      {"<test value=''/>", false},
      {"<test value='2'/>", false},
      {"<test>  1  </test>", true},
      {"<test/>", false},                       // no expression
      {"<test><a/>1</test>", false},            // more than one child
      {"<test not='true' value='0'/>", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Holds(c.xml), c.holds) << c.xml;
}

TEST_F(TemplateContextTest, LoadNormalisesExpressions) {
  // The run after a starts with a space and the run after b with a tab, so they shrink to
  // different characters; the ends are trimmed. The tab needs element text, since pugixml by
  // default turns tabs in attributes into spaces.
  auto tree = Tree("<test>\n   a \t\t b\t  c  </test>");
  EXPECT_EQ(tree->Type, TemplateContext::kTest);
  EXPECT_EQ(tree->Left, "a b\tc");  // each run shrinks to its first character
  tree = Tree("<equal left='  x   y ' right=''/>");
  EXPECT_EQ(tree->Left, "x y");
  EXPECT_EQ(tree->Right, "");
}

TEST_F(TemplateContextTest, LoadRefusesTreesBeyondTheBounds) {
  std::string deep;
  for (int i = 0; i < TemplateContext::kMaxTreeDepth + 1; ++i) deep += "<all>";
  for (int i = 0; i < TemplateContext::kMaxTreeDepth + 1; ++i) deep += "</all>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(deep.c_str()));
  TemplateContext tree;
  EXPECT_FALSE(tree.LoadTree(doc.document_element()));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "deeper"));

  std::string wide = "<any>";
  for (size_t i = 0; i < TemplateContext::kMaxChildren + 1; ++i) wide += "<all/>";
  wide += "</any>";
  ASSERT_TRUE(doc.load_string(wide.c_str()));
  TemplateContext group;
  EXPECT_FALSE(group.LoadTree(doc.document_element()));
  // Loading fails at the limit, yet the children read up to then stay in the group.
  EXPECT_EQ(group.Children.size(), TemplateContext::kMaxChildren);
}

TEST_F(TemplateContextTest, VariablesReadTheStageVariables) {
  vars_.subject = "hero";
  vars_.kindName = "sword";
  vars_.resultNumber = -7;
  vars_.resultFloat = 0.25f;
  vars_.flag = true;
  vars_.textA = "alpha";
  // The last field is the end time, rendered as the seconds left: 1000 - 400 = 600 with the first
  // clock. At clock 5000 the end has passed and that part stays empty.
  vars_.offer = {"Sale", "Half price", "", 1000};
  source_->clock = 400;
  struct Case {
    const char* source;
    const char* text;
  } cases[] = {
      {"_subject", "hero"},
      {"_target", "hero"},
      {"_subjectKind", "hero:sword"},
      {"_second", ""},  // no object
      {"_resultNumber", "-7"},
      {"_resultFloat", "0.25"},
      {"_flag", "True"},
      {"_textA", "alpha"},
      {"_offer", "Sale:Half price:600"},
  };
  for (const Case& c : cases) EXPECT_EQ(Render(c.source), c.text) << c.source;
  source_->clock = 5000;  // the offer has ended: no seconds after the last separator
  EXPECT_EQ(Render("_offer"), "Sale:Half price:");
}

TEST_F(TemplateContextTest, OtherVariablesAskTheProfile) {
  source_->namedValues["stars"] = "12";
  EXPECT_EQ(Render("_stars"), "12");
  EXPECT_EQ(Render("_unknownThing"), "0");
  // Without variables nothing is asked.
  source_->asked.clear();
  TemplateContext bare;
  TextBuilder builder;
  TextTemplate::Format(bare, "_stars", builder);
  EXPECT_TRUE(source_->asked.empty());
}

TEST_F(TemplateContextTest, NumbersAreWrittenTheSameUnderADecimalCommaLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale owns the facet, so new needs no matching delete. With it installed globally, a
  // default stream would write 1234.5 as 1.234,5.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  vars_.resultFloat = 1234.5f;
  const std::string rendered = Render("_resultFloat");
  const bool holds = Holds("<equal left='_resultFloat' right='1234'/>");
  // The old locale is restored before the checks. Nothing may return early above this, or later
  // tests would run with the comma.
  std::locale::global(previous);
  EXPECT_EQ(rendered, "1234.5");
  EXPECT_TRUE(holds);
}

TEST_F(TemplateContextTest, UnknownFunctionsAreLoggedByName) {
  EXPECT_EQ(Render("?nosuch[1].id"), "1");  // unanswered: the argument stays
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, std::string(tw::kUnknownFunctionPrefix) + "nosuch"));
}

TEST_F(TemplateContextTest, BuiltInsRunWithTheContext) {
  EXPECT_EQ(Render("?add[2,3]"), "5");
  EXPECT_EQ(Render("?idiv[7,2]"), "3");
  EXPECT_EQ(Render("?concat[ab,cd]"), "abcd");
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Without a fixture, this test installs and removes the game source itself. The assertions that
// can end it early all stand before the installation, so they can't leave the source behind.
TEST(StageConditionSampleTest, TheSampleStageHoldsForItsTrigger) {
  const std::string xml = testing::ReadSourceFile(
      std::filesystem::path("assets") / "data" / "stage_conditions.xml");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  const pugi::xml_node stage = doc.document_element().child("stage");
  TemplateContext tree;
  // pugixml drops comments and blank text by default, so neither can be taken for the stage's
  // first condition.
  ASSERT_TRUE(tree.LoadTree(stage.first_child()));
  ASSERT_EQ(tree.Children.size(), 10u);

  // Every condition element and group mode of the words table is used once at least.
  std::set<std::string> names;
  for (const pugi::xpath_node& n : stage.select_nodes(".//*")) names.insert(n.node().name());
  for (const auto name : template_words::kConditionNames) {
    EXPECT_TRUE(names.count(std::string(name))) << name;
  }

  auto source = std::make_shared<testing::FakeTemplateSource>();
  TemplateContext::SetGameSource(source);
  StageVariables vars;
  vars.subject = "arena";
  vars.numberA = 3;
  vars.numberC = 2;
  vars.resultNumber = 5;
  vars.offerNumber = 5;
  vars.textA = "gold";
  vars.textB = "open";
  EXPECT_TRUE(tree.Evaluate(&vars, nullptr));
  // The loaded tree is reused with variables changed in place, so its result must follow the
  // current values, not an earlier evaluation.
  vars.textA = "bronze";
  EXPECT_FALSE(tree.Evaluate(&vars, nullptr));
  vars.textA = "silver";
  vars.textB = "locked";
  EXPECT_FALSE(tree.Evaluate(&vars, nullptr));
  TemplateContext::SetGameSource(nullptr);
}

}  // namespace
}  // namespace riposte
