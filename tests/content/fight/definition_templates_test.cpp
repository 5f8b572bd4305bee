// The flat copy of the fight definitions.
#include "content/fight/definition_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

namespace n = fight_names;

// Each test starts from a fresh flattening of the same source document. The ASSERTs in SetUp keep
// a test body from running when loading or flattening fails, so the tests can rely on flat being
// filled.
class DefinitionTemplatesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string path =
        (std::filesystem::path(testing::SourceRoot()) / "assets/data/fights/template_chains.xml").string();
    ASSERT_TRUE(source.load_file(path.c_str()));
    std::string error;
    ASSERT_TRUE(DefinitionTemplates::Flatten(source, flat, &error)) << error;
  }
  // An unknown name gives a null node, on which pugixml answers empty values. A missing move
  // therefore shows up as a failed comparison and not as a crash.
  pugi::xml_node Move(const char* name) {
    return flat.child(n::kRoot).child(n::kMoveSection).find_child_by_attribute(n::kName, name);
  }
  // An element without an id adds an empty text, so the result has one entry for each child.
  static std::vector<std::string> Ids(pugi::xml_node list) {
    std::vector<std::string> ids;
    for (pugi::xml_node e : list.children()) ids.push_back(e.attribute("id").value());
    return ids;
  }
  pugi::xml_document source;
  pugi::xml_document flat;
};

TEST_F(DefinitionTemplatesTest, ChainsMergeInOrder) {
  // A names B: the chain is A, B; the move's own values win, then A's, then B's.
  pugi::xml_node chain = Move("chain");
  EXPECT_STREQ(chain.attribute(n::kTemplateList).value(), "A|B");
  EXPECT_STREQ(chain.attribute("shared").value(), "own");
  EXPECT_STREQ(chain.attribute("fromA").value(), "1");
  EXPECT_STREQ(chain.attribute("fromB").value(), "1");
  // Attributes are overridden but lists are joined: the move's own entries come first, followed by
  // those of each template in chain order.
  EXPECT_EQ(Ids(chain.child("triggers")), (std::vector<std::string>{"own", "a", "b"}));
  EXPECT_TRUE(chain.child("motion"));
  // With the override flag the move keeps its own list only.
  EXPECT_EQ(Ids(Move("kept").child("triggers")), (std::vector<std::string>{"own"}));

  struct Case {
    const char* move;
    const char* chain;
  };
  // Diamond goes level by level: left and right both come before the bottom they share, which is
  // listed once. Cycle stops after each name has appeared once. The doubled twin stays in the
  // chain, and the checks below find the attributes first and second both on the move.
  const Case cases[] = {
      {"twins", "twin|twin"},
      {"diamond", "top|left|right|bottom"},
      {"cycle", "ping|pong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    EXPECT_STREQ(Move(c.move).attribute(n::kTemplateList).value(), c.chain);
  }
  EXPECT_STREQ(Move("twins").attribute("first").value(), "1");
  EXPECT_STREQ(Move("twins").attribute("second").value(), "1");
  // The diamond's bottom is merged once.
  EXPECT_EQ(Ids(Move("diamond").child("events")), (std::vector<std::string>{"once"}));
  EXPECT_TRUE(log().Contains("names itself"));
  // A move without references is copied as it stands.
  EXPECT_STREQ(Move("plain").attribute("hold").value(), "2");
  // On a missing move this would pass too; the hold check above shows that the move is there.
  EXPECT_FALSE(Move("plain").attribute(n::kTemplateList));
}

TEST_F(DefinitionTemplatesTest, SectionsStubsAndIndices) {
  pugi::xml_node root = flat.child(n::kRoot);
  std::vector<std::string> order;
  for (pugi::xml_node s : root.children()) order.emplace_back(s.name());
  // Comparing the whole list of sections also catches an extra one, not just a wrong order.
  EXPECT_EQ(order, (std::vector<std::string>{n::kMoveSection, n::kTemplateSection, n::kHandlerSection}));
  int stubs = 0;
  for (pugi::xml_node t : root.child(n::kTemplateSection).children()) {
    ++stubs;
    EXPECT_FALSE(t.first_child());
    // A template stub keeps a single attribute and no children, since its content has already been
    // merged into the moves.
    EXPECT_EQ(std::distance(t.attributes_begin(), t.attributes_end()), 1);
  }
  EXPECT_EQ(stubs, 11);
  EXPECT_TRUE(root.child(n::kHandlerSection).child("handler"));
  // Attack intervals numbered across the moves: 0, 1 / none / 2, 3 and the template's 4.
  auto indices = [&](const char* move) {
    std::vector<std::string> out;
    // An interval without an index reads as "", so the result shows unnumbered intervals in their
    // place. They use up no number: "two" ends at 1, "none" takes nothing and "three" goes on at
    // 2.
    for (pugi::xml_node c : Move(move).child("intervals").children()) out.emplace_back(c.attribute(n::kFlatIndex).value());
    return out;
  };
  EXPECT_EQ(indices("two"), (std::vector<std::string>{"0", "", "1"}));
  EXPECT_EQ(indices("none"), (std::vector<std::string>{""}));
  EXPECT_EQ(indices("three"), (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(DefinitionTemplatesTest, ResolveWritesTheFlatFileOrNothing) {
  // The leading colons are needed: inside riposte a bare testing means the project's own
  // namespace, where SourceRoot lives, and not GoogleTest's.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "flatten_test";
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "flat.xml").string();
  // A file left by an earlier run would let the load below succeed even if Resolve wrote nothing.
  std::filesystem::remove(out);
  const std::string builtIn =
      (std::filesystem::path(testing::SourceRoot()) / "assets/data/fights" / n::kFileName).string();
  ASSERT_TRUE(DefinitionTemplates::Resolve(builtIn, out));
  pugi::xml_document written;
  ASSERT_TRUE(written.load_file(out.c_str()));
  EXPECT_TRUE(written.child(n::kRoot).child(n::kMoveSection).first_child());

  const std::string broken = (dir / "broken.xml").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Resolve opens it. Its elements are never closed, which makes the parse fail.
  std::ofstream(broken) << "<fight_definitions><moves>";
  const std::string none = (dir / "none.xml").string();
  std::filesystem::remove(none);
  EXPECT_FALSE(DefinitionTemplates::Resolve(broken, none));
  EXPECT_FALSE(DefinitionTemplates::Resolve((dir / "missing.xml").string(), none));
  // One check covers both refusals, the broken source and the missing one, because they share the
  // output path.
  EXPECT_FALSE(std::filesystem::exists(none));
  std::filesystem::remove_all(dir);
}

TEST(DefinitionTemplatesBounds, AChainThatGrowsWithoutEndIsRefused) {
  // Each level names the next one twice over: the chain is bounded and the copy is refused
  // once it would pass the node bound.
  std::string text = "<fight_definitions><templates>";
  // Followed in full, the chain from t0 passes through 200 templates with 200 elements each:
  // 40,000 for one move and 4,000,000 for the hundred moves below. The last template names t200,
  // which does not exist.
  for (int i = 0; i < 200; ++i) {
    text += "<template name='t" + std::to_string(i) + "' use='t" + std::to_string(i + 1) + "'><nodes>";
    for (int j = 0; j < 200; ++j) text += "<e/>";
    text += "</nodes></template>";
  }
  text += "</templates><moves>";
  for (int m = 0; m < 100; ++m) text += "<move name='m" + std::to_string(m) + "' use='t0'/>";
  text += "</moves><handlers/></fight_definitions>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  pugi::xml_document out;
  std::string error;
  EXPECT_FALSE(DefinitionTemplates::Flatten(doc, out, &error));
  EXPECT_NE(error.find("nodes"), std::string::npos);
  // A refused copy leaves the output document empty, not half filled.
  EXPECT_FALSE(out.first_child());
}

}  // namespace
}  // namespace riposte
