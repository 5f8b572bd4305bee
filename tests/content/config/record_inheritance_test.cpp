// Record inheritance of the third configuration document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "content/config/record_inheritance.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Checks how item records take attributes and children from the records named in their bases
// attribute. Expand wraps a test's item markup in a small document held by doc_ and runs the
// expansion on it in place; Record and Attr then read the outcome back by name. log_ is built with
// the fixture, so error counts cover everything a test has done so far. The last test builds
// random acyclic documents and compares the production expansion with a plain recursive one, as
// serialized text.
class RecordInheritanceTest : public ::testing::Test {
 protected:
  pugi::xml_node Expand(const char* records) {
    const std::string text = std::string("<doc><items>") + records + "</items></doc>";
    EXPECT_TRUE(doc_.load_string(text.c_str()));
    RecordInheritance::Expand(doc_);
    return RecordInheritance::Section(doc_);
  }
  pugi::xml_node Record(const char* name) {
    return RecordInheritance::Section(doc_).find_child_by_attribute("item", "name", name);
  }
  // pugixml gives an empty string for a missing attribute, so this cannot tell missing from empty;
  // tests that care check the attribute handle itself.
  static std::string Attr(pugi::xml_node node, const char* name) {
    return node.attribute(name).value();
  }
  pugi::xml_document doc_;
  engine::LogCapture log_;
};

TEST_F(RecordInheritanceTest, BasesMergeInChainOrderAndTheOwnValueWins) {
  Expand(R"(<item name="R" bases="A|B" own="r"/>
            <item name="A" bases="C" x="a" own="a"/>
            <item name="B" x="b" y="b"/>
            <item name="C" x="c" z="c"/>)");
  pugi::xml_node r = Record("R");
  // A base's own bases come before it: A brings in C first, then A itself, then B follows, which
  // gives C|A|B.
  EXPECT_EQ(Attr(r, "bases"), "C|A|B");
  EXPECT_EQ(Attr(r, "own"), "r");
  // Three records offer x. A's own value beats the one it inherits from C, and A stands before B
  // in R's list, so "a" wins over both "c" and "b".
  EXPECT_EQ(Attr(r, "x"), "a");
  EXPECT_EQ(Attr(r, "y"), "b");
  EXPECT_EQ(Attr(r, "z"), "c");
  EXPECT_EQ(Attr(Record("A"), "bases"), "C");
  EXPECT_EQ(Attr(Record("A"), "z"), "c");
  EXPECT_FALSE(Record("B").attribute("z"));  // bases are expanded only in their own turn
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(RecordInheritanceTest, DuplicatesEmptyPiecesAndMissingBases) {
  Expand(R"(<item name="R" bases="A|A"/><item name="S" bases="A||gone|"/><item name="A" a="1"/>)");
  EXPECT_EQ(Attr(Record("R"), "bases"), "A");
  // The list splits into A, an empty piece, gone and another empty piece. The second empty piece
  // is a duplicate and drops out, while a name without a record still keeps its place in the
  // chain.
  EXPECT_EQ(Attr(Record("S"), "bases"), "A||gone");
  EXPECT_EQ(Attr(Record("S"), "a"), "1");
  EXPECT_EQ(log_.Count(engine::LogType::Error), 2u);  // the empty name once, "gone" once
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "'gone'"));
}

TEST_F(RecordInheritanceTest, CopiedChildrenAddUpAndMergedChildrenFillIn) {
  Expand(R"(<item name="R" bases="A"><perk id="own"/><stats power="9"/></item>
            <item name="Q" bases="A"/>
            <item name="A"><perk id="p1"/><perk id="p2"/><stats power="1" health="5"/><other/></item>)");
  std::vector<std::string> perks;
  for (pugi::xml_node perk : Record("R").children("perk")) perks.push_back(Attr(perk, "id"));
  // Perks accumulate: the record's own stay in front and the base's follow in their order.
  EXPECT_EQ(perks, (std::vector<std::string>{"own", "p1", "p2"}));
  pugi::xml_node stats = Record("R").child("stats");
  EXPECT_EQ(Attr(stats, "power"), "9");
  // Stats merge into the one existing element instead: power is already 9 and stays, while the
  // absent health is filled in with 5.
  EXPECT_EQ(Attr(stats, "health"), "5");
  EXPECT_FALSE(stats.next_sibling("stats"));
  // Children are not inherited wholesale; the base's other element stays behind.
  EXPECT_FALSE(Record("R").child("other"));
  // Q has no stats of its own to merge into, so it receives the base's, power 1 included.
  EXPECT_EQ(Attr(Record("Q").child("stats"), "power"), "1");
}

TEST_F(RecordInheritanceTest, RecordsAreNumberedInSectionOrder) {
  pugi::xml_node section = Expand(R"(<item name="a" index="7"/><note/><item/><item name="c"/>)");
  std::vector<std::string> got;
  for (pugi::xml_node item : section.children("item")) {
    // The number is placed in front of the other attributes and replaces a value the markup
    // already had: record a comes in with index 7 and leaves with 0. The note between the items
    // takes no number, and the nameless item does.
    EXPECT_STREQ(item.first_attribute().name(), "index");
    got.push_back(Attr(item, "index"));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_FALSE(section.child("note").attribute("index"));
}

TEST_F(RecordInheritanceTest, ACycleStopsWithOneErrorNamingIt) {
  Expand(R"(<item name="A" bases="B" a="1"/><item name="B" bases="C" b="1"/>
            <item name="C" bases="A" c="1"/><item name="S" bases="S"/>)");
  // One error for the ring of A, B and C, although three records lie on it, and one for S, which
  // names itself.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 2u);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "A > B > C > A"));
  EXPECT_EQ(Attr(Record("A"), "c"), "1");
  // Names are added on the way back out of the recursion. A leads to B, B to C, and C back to A,
  // where it stops; so A is written first, then C, then B.
  EXPECT_EQ(Attr(Record("A"), "bases"), "A|C|B");
  EXPECT_EQ(Attr(Record("S"), "bases"), "S");
}

TEST_F(RecordInheritanceTest, DeepChainsAndWideDiamondsStayBounded) {
  std::ostringstream text;
  // Each record names the next one, so n0 alone asks for a chain about a thousand records deep.
  for (int i = 0; i < 1000; ++i) text << "<item name='n" << i << "' bases='n" << i + 1 << "'/>";
  // Twenty levels of diamonds: the chain of names doubles per level and meets its bound.
  for (int i = 0; i < 20; ++i) {
    // Each d record reaches the next level through both its l and its r side, so inherited perks
    // double as well. Unbounded, d19 would hold 1 perk, d18 would hold 3, and d0 would hold
    // 1048575.
    text << "<item name='d" << i << "' bases='l" << i << "|r" << i << "'><perk/></item>"
         << "<item name='l" << i << "' bases='d" << i + 1 << "'/><item name='r" << i
         << "' bases='d" << i + 1 << "'/>";
  }
  Expand(text.str().c_str());
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "nest too deep"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "too long"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "too many children"));
  // Hitting a bound does not end the run: the record whose chain was cut is still numbered.
  EXPECT_TRUE(Record("n0").attribute("index"));
}

TEST_F(RecordInheritanceTest, TheBuiltInItemDocumentExpands) {
  ASSERT_TRUE(doc_.load_file((::riposte::testing::SourceRoot().string() + "/assets/data/bodies.xml").c_str()));
  RecordInheritance::Expand(doc_);
  pugi::xml_node champion = Record("championGloves");
  EXPECT_EQ(Attr(champion, "bases"), "gloves|fineGloves");
  EXPECT_EQ(Attr(champion, "power"), "5");
  EXPECT_EQ(Attr(champion, "kind"), "equipment");
  EXPECT_EQ(Attr(champion.child("stats"), "speed"), "1");
  EXPECT_EQ(Attr(champion.child("stats"), "power"), "2");
  pugi::xml_node set = Record("championSet");
  // Duplicates are dropped within one bases list, not across the whole chain, so starterSet
  // appears once before each of the two sets that build on it.
  EXPECT_EQ(Attr(set, "bases"), "starterSet|strikerSet|starterSet|guardSet");
  EXPECT_EQ(Attr(set, "power"), "1");
  EXPECT_EQ(Attr(set, "health"), "20");
  int perks = 0;
  for (pugi::xml_node perk : set.children("perk")) perks += Attr(perk, "id") == "starter";
  EXPECT_EQ(perks, 2);  // once through each side of the diamond
  EXPECT_EQ(Attr(Record("potion"), "index"), "2");
  // Shipped data names only bases it has: a missing one is an error at every start.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

// The algorithm as the data files were written for: each base copied from the section and
// expanded recursively, the chain shared.
void ReferenceExpand(pugi::xml_node record, pugi::xml_node section,
                     std::vector<std::string>& chain) {
  pugi::xml_attribute list = record.attribute("bases");
  if (!list) return;
  std::vector<std::string> names;
  std::string piece;
  // The added separator makes getline return a trailing empty piece too: "A|" becomes "A||" and
  // yields A and an empty name. Without it the empty name would be lost and the chain would
  // differ.
  std::istringstream in(std::string(list.value()) + "|");
  while (std::getline(in, piece, '|')) {
    if (std::find(names.begin(), names.end(), piece) == names.end()) names.push_back(piece);
  }
  for (const std::string& name : names) {
    pugi::xml_node base = section.find_child_by_attribute("item", "name", name.c_str());
    if (base) {
      // The base is expanded in a scratch document, so the section's own record stays as it was
      // for later users. The scratch document owns c, so both merges have to finish inside this
      // block.
      pugi::xml_document copy;
      pugi::xml_node c = copy.append_copy(base);
      // The base must be complete before it is merged, or the record would miss what the base
      // inherits. This also puts the deeper names into the chain ahead of this one. The recursion
      // relies on the document having no cycles.
      ReferenceExpand(c, section, chain);
      RecordInheritance::MergeAttributes(record, c);
      RecordInheritance::MergeChildren(record, c);
    }
    // Done for a name without a record as well, since such names stay in the expanded list.
    chain.push_back(name);
  }
}

std::string RecordInheritanceText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

TEST_F(RecordInheritanceTest, ResultsEqualThePlainAlgorithmOnAcyclicDocuments) {
  // The fixed seed gives the same forty documents on each run, so a failure can be repeated.
  std::mt19937 rng(5);
  for (int round = 0; round < 40; ++round) {
    // Bases come later in the section, so no base is expanded before its users.
    std::ostringstream text;
    text << "<doc><items>";
    const int n = 12;
    for (int i = 0; i < n; ++i) {
      // With just four attribute names, k0 to k3, for twelve records, many records collide on a
      // name. The value is the record's number, so the text shows which record won.
      text << "<item name='r" << i << "' k" << rng() % 4 << "='" << i << "'";
      std::string bases;
      for (int j = i + 1; j < n; ++j) {
        if (rng() % 4 == 0) bases += (bases.empty() ? "r" : "|r") + std::to_string(j);
      }
      // Adds the awkward lists: with no bases so far the list starts with an empty name, otherwise
      // r(i+1) may be a repeat, and for the last record it names r12, which does not exist.
      if (rng() % 6 == 0) bases += "|r" + std::to_string(i + 1);
      if (!bases.empty()) text << " bases='" << bases << "'";
      text << ">";
      if (rng() % 3 == 0) text << "<perk id='" << i << "'/>";
      if (rng() % 3 == 0) text << "<stats s" << rng() % 3 << "='" << i << "'/>";
      text << "</item>";
    }
    text << "</items></doc>";
    pugi::xml_document ours, theirs;
    ASSERT_TRUE(ours.load_string(text.str().c_str()));
    // The copy has to be taken before ours is expanded, so that both sides start from the same
    // input.
    theirs.reset(ours);
    RecordInheritance::Expand(ours);
    pugi::xml_node section = RecordInheritance::Section(theirs);
    // Going in section order means the bases, which stand later, are still unexpanded when they
    // are copied.
    for (pugi::xml_node record : section.children("item")) {
      std::vector<std::string> chain;
      ReferenceExpand(record, section, chain);
      if (record.attribute("bases") && !chain.empty()) {
        std::string joined;
        for (const auto& name : chain) joined += name + "|";
        joined.pop_back();
        record.attribute("bases").set_value(joined.c_str());
      }
    }
    // Expand numbers the records itself; the plain algorithm does not, so its side is numbered
    // here before the texts are compared.
    RecordInheritance::NumberRecords(theirs);
    EXPECT_EQ(RecordInheritanceText(ours), RecordInheritanceText(theirs)) << text.str();
  }
}

}  // namespace
}  // namespace riposte
