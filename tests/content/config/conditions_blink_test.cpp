// Content condition trees and the blinking item's light cycle.
#include <gtest/gtest.h>

#include "content/config/blinking_item.h"
#include "content/config/content_conditions.h"
#include "content/content_hosts.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// Shares one document and one log between the trees of a test, with a small name table: block is
// 4, throw is 7, anything else 0.
class ConditionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = [](const std::string& name) {
      return name == "block" ? 4 : name == "throw" ? 7 : 0;
    }; });
  }
  // The hosts outlive the fixture, so the hook is taken out again for the tests that follow.
  void TearDown() override { ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = nullptr; }); }
  // Parses the text into the shared document, builds the tree and prepares it for evaluation. Each
  // call replaces the document's content, so nodes taken from it for an earlier tree are no longer
  // valid.
  std::unique_ptr<ContentConditionGroup> Tree(const char* text) {
    EXPECT_TRUE(doc_.load_string(text));
    auto root = std::make_unique<ContentConditionGroup>(doc_.document_element());
    root->Prepare();
    return root;
  }
  pugi::xml_document doc_;
  engine::LogCapture log_;
};

// Inversion applies to the result of the node that carries it, after its children are combined.
// With no children, all-mode gives true and any-mode false, and inverting swaps them.
TEST_F(ConditionsTest, GroupsAndInversionAtEachLevel) {
  struct Case {
    const char* tree;
    int code;
    bool expected;
  };
  const Case cases[] = {
      {R"(<group type="all"/>)", 0, true},
      {R"(<group type="any"/>)", 0, false},
      {R"(<group type="all" invert="true"/>)", 0, false},
      {R"(<group type="any" invert="true"/>)", 0, true},
      {R"(<group type="any"><code type="block"/><code type="throw"/></group>)", 7, true},
      {R"(<group type="all"><code type="block"/><code type="throw"/></group>)", 7, false},
      {R"(<group type="all"><code type="block" invert="true"/></group>)", 7, true},
      // An inverted leaf in an inverted group: not (not block).
      {R"(<group type="all" invert="true"><code type="block" invert="true"/></group>)", 4, true},
      {R"(<group type="all" invert="true"><code type="block" invert="true"/></group>)", 7, false},
      {R"(<group type="any"><group type="all" invert="true"><code type="throw"/></group></group>)", 7,
       false},
      {R"(<group type="all"><code type="unknown"/></group>)", 0, true},  // no code: 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tree(c.tree)->Evaluate(ContentContext{c.code}), c.expected) << c.tree << " " << c.code;
  }
  // An unknown code name is not an error: it resolves to 0, matches code 0 and leaves the log
  // empty.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(ConditionsTest, BadModesAndElementsAreLoggedAndFail) {
  auto tree = Tree(R"(<group type="some"><code type="block"/><weird/><!-- c --><code/></group>)");
  EXPECT_EQ(tree->GetMode(), 2) << "a name that is no mode keeps the all-mode";
  // The unknown element is logged and dropped and the XML comment is skipped; the code element
  // without a type still counts as a child.
  EXPECT_EQ(tree->GetChildren().size(), 2u);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "some"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "weird"));
  // All-mode needs both leaves to match. The first matches 4, but the name table gives 4 for block
  // alone, so the leaf without a type does not.
  EXPECT_FALSE(tree->Evaluate(ContentContext{4}));

  // Read twice from the same element: the same children, in file order.
  auto again = std::make_unique<ContentConditionGroup>(doc_.document_element());
  // The constructor has already read the element, so this second read must replace the children
  // rather than append to them, which would give four.
  again->Load(doc_.document_element());
  ASSERT_EQ(again->GetChildren().size(), 2u);
  EXPECT_EQ(static_cast<CodeMatchCondition&>(*again->GetChildren()[0]).GetName(), "block");
  EXPECT_FALSE(Tree(R"(<group invert="true"/>)")->Evaluate(ContentContext{}));
  // A missing mode gives the same all-mode as an unknown one.
  EXPECT_EQ(Tree(R"(<group/>)")->GetMode(), 2);
  EXPECT_EQ(Tree(R"(<group type="any"/>)")->GetMode(), 1);

  ContentConditionGroup root;
  std::vector<std::string> records;
  ASSERT_TRUE(doc_.load_string(R"(<c><code type="block"/><record id="r"/><group type="any"/><x/></c>)"));
  // The callback receives the record element, so it does not become a child, and the unknown
  // element is left out as well. That leaves the code and the group.
  ContentConditionReader::ReadInto(doc_.document_element(), root,
                                   [&](pugi::xml_node e) { records.push_back(e.attribute("id").value()); });
  EXPECT_EQ(root.GetChildren().size(), 2u);
  EXPECT_EQ(records, (std::vector<std::string>{"r"}));
}

// Nesting comes from outside data, so reading stops at a depth limit with an error instead of
// recursing as deep as the file asks.
TEST_F(ConditionsTest, DeeplyNestedGroupsAreCutOff) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "<group type='all'>";
  for (int i = 0; i < 500; ++i) text += "</group>";
  auto tree = Tree(text.c_str());
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "too deep"));
  // The levels that were kept are all-groups with nothing in them that can fail, so the shortened
  // tree still holds.
  EXPECT_TRUE(tree->Evaluate(ContentContext{}));
}

// Ticks before it samples, so element i is the intensity after tick i + 1.
std::vector<float> Ticks(BlinkingItemDef& item, int n) {
  std::vector<float> values;
  for (int i = 0; i < n; ++i) {
    item.Tick();
    values.push_back(item.GetIntensity());
  }
  return values;
}

// With these spans the rise ends at tick 10, the hold at 15 and the fall at 25. Tick 26 closes the
// cycle, so the next one starts rising at tick 27.
TEST(BlinkingItemTest, ACycleRisesHoldsFallsAndStartsAgain) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<i start="0" fadeIn="10" hold="5" fadeOut="10"/>)"));
  BlinkingItemDef item(doc.document_element(), 1);
  EXPECT_EQ(item.GetKind(), 6);
  item.Enable();
  const std::vector<float> v = Ticks(item, 27);
  // One tenth of the way up to 255.
  EXPECT_FLOAT_EQ(v[0], 25.5f);
  EXPECT_FLOAT_EQ(v[9], 255.0f);
  for (int i = 10; i < 15; ++i) EXPECT_EQ(v[i], 255.0f) << i;
  // Tick 16 is the first of ten falling steps: 255 less 25.5.
  EXPECT_FLOAT_EQ(v[15], 229.5f);
  // Compared with a tolerance because the fall is computed in floating point and may not land
  // exactly on zero.
  EXPECT_NEAR(v[24], 0.0f, 1e-3f);
  EXPECT_EQ(v[25], 0.0f);  // tick 26 ends the cycle
  EXPECT_FLOAT_EQ(v[26], 25.5f);
}

TEST(BlinkingItemTest, HeldBeforeTheStartWhileNotRunning) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<i start="5" fadeIn="2" hold="1" fadeOut="2"/>)"));
  BlinkingItemDef item(doc.document_element(), 1);
  // Ticking an item that was not enabled must not carry its counter towards the start at 5,
  // however many ticks pass.
  for (float value : Ticks(item, 20)) EXPECT_EQ(value, 0.0f);
  EXPECT_LE(item.GetCounter(), 1);

  item.Enable();
  // Six ticks from a held counter of at most 1 get past the start at 5 and into the lit part of
  // the cycle.
  Ticks(item, 6);
  EXPECT_GT(item.GetIntensity(), 0.0f);
  item.Disable();
  // Disabling does not cut the light off at once. The cycle ends at 10, so ten further ticks are
  // enough to finish it and come to rest at the held position.
  const std::vector<float> rest = Ticks(item, 10);  // the cycle finishes, the next is held
  EXPECT_EQ(rest.back(), 0.0f);
  EXPECT_LE(item.GetCounter(), 1);

  pugi::xml_document empty;
  ASSERT_TRUE(empty.load_string("<i/>"));
  // Without any timing attributes the item stays dark even while enabled.
  BlinkingItemDef none(empty.document_element(), 2);
  none.Enable();
  for (float value : Ticks(none, 5)) EXPECT_EQ(value, 0.0f);
  auto copy = item.CreateCopy();
  // The copy carries the timing over: 5 + 2 + 1 + 2 puts the end of the fall at 10.
  EXPECT_EQ(copy->GetTiming().fadeOutEnd, 10);
  EXPECT_FALSE(copy->IsRunning());
}

}  // namespace
}  // namespace riposte
