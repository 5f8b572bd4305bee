/*
 * Checks how entries inherit attributes and children from the entries named in their "templates"
 * list, a text separated by '|'. Each test passes a few entries to Resolve, which rewrites the
 * document in place, and then reads the merged values, the rewritten list and the number of logged
 * errors. Entries are resolved in document order, so an entry sees earlier ones already merged and
 * later ones as written; several expected lists depend on that.
 */
#include "data/xml_templates.h"

#include <gtest/gtest.h>

#include "data/config_error.h"
#include "data/xml_utils.h"
#include "storage/xml_text.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;

// Wraps the entries in the constants/entries elements that the resolver looks for, and uses the
// engine fixture's log to count errors.
class XmlTemplatesTest : public engine::testing::EngineTest {
 protected:
  // Resolves a list of entries and returns the document.
  XmlDocumentPtr Resolve(const std::string& entries) {
    auto document = XmlUtils::LoadText("<constants><entries>" + entries + "</entries></constants>",
                                       true, false);
    EXPECT_TRUE(document);
    XmlTemplates::Resolve(*document);
    return document;
  }
  static pugi::xml_node Entry(const pugi::xml_document& document, const char* name) {
    // Returns the first entry of that name, or a null node, for which Attr answers "(none)".
    return document.child("constants")
        .child("entries")
        .find_child_by_attribute("entry", "name", name);
  }
  static std::string Attr(pugi::xml_node node, const char* name) {
    // The marker keeps a missing attribute apart from an empty one.
    return node.attribute(name) ? node.attribute(name).value() : "(none)";
  }
};

TEST_F(XmlTemplatesTest, TheFirstTemplateWinsAndOwnValuesStay) {
  auto doc = Resolve(
      "<entry name='a' x='1'/><entry name='b' x='2' y='3'/>"
      "<entry name='e' own='o' templates='a|b'/>");
  pugi::xml_node e = Entry(*doc, "e");
  // Both templates have x; "a" stands first in the list, so its 1 is kept and b only adds y.
  EXPECT_EQ(Attr(e, "x"), "1");
  EXPECT_EQ(Attr(e, "y"), "3");
  EXPECT_EQ(Attr(e, "own"), "o");
  // The name is an attribute like the others, and the entry's own one stays.
  EXPECT_EQ(Attr(e, "name"), "e");
  EXPECT_EQ(Attr(e, "templates"), "a|b");
}

TEST_F(XmlTemplatesTest, ARepeatedTemplateIsAppliedOnce) {
  auto doc = Resolve("<entry name='a'><c/></entry><entry name='e' templates='a|a'/>");
  pugi::xml_node e = Entry(*doc, "e");
  // The repeated name is dropped from the list itself, and so the child is not appended twice.
  EXPECT_EQ(Attr(e, "templates"), "a");
  EXPECT_EQ(std::distance(e.children("c").begin(), e.children("c").end()), 1);
}

TEST_F(XmlTemplatesTest, ChainsAreFollowedAndEarlierEntriesAreAlreadyResolved) {
  // The entry first: a, b and c are applied in that order.
  auto before = Resolve(
      "<entry name='e' templates='a'/><entry name='a' pa='1' templates='b'/>"
      "<entry name='b' pb='2' templates='c'/><entry name='c' pc='3'><kid/></entry>");
  pugi::xml_node e = Entry(*before, "e");
  EXPECT_EQ(Attr(e, "templates"), "a|b|c");
  EXPECT_EQ(Attr(e, "pa") + Attr(e, "pb") + Attr(e, "pc"), "123");
  EXPECT_TRUE(e.child("kid"));

  // a before the entry has been rewritten to b|c already, so c comes twice.
  auto after = Resolve(
      "<entry name='a' pa='1' templates='b'/><entry name='b' pb='2' templates='c'/>"
      "<entry name='c' pc='3'/><entry name='e' templates='a'/>");
  EXPECT_EQ(Attr(Entry(*after, "a"), "templates"), "b|c");
  // The entry's own "a" is followed by b and c from a's rewritten list, then by c again from b.
  // Duplicates that come in through a chain stay in the text.
  EXPECT_EQ(Attr(Entry(*after, "e"), "templates"), "a|b|c|c");
  // Reaching c by two ways is not a cycle and logs nothing.
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

// An entry without a name takes its template's, and from then on is the first entry of that name
// that later entries find.
TEST_F(XmlTemplatesTest, AnEntryThatTakesANameIsFoundByItLater) {
  // The nameless first entry receives x='1' and the name "a". The last entry's lookup then finds
  // that one and not the real "a", which is why y='9' reaches it.
  auto doc = Resolve(
      "<entry y='9' templates='a'/><entry name='a' x='1'/><entry name='e' templates='a'/>");
  pugi::xml_node e = Entry(*doc, "e");
  EXPECT_EQ(Attr(e, "x"), "1");
  EXPECT_EQ(Attr(e, "y"), "9");
  EXPECT_EQ(Attr(doc->child("constants").child("entries").first_child(), "name"), "a");
}

TEST_F(XmlTemplatesTest, OwnChildrenAreNeverReplacedNewOnesAreAppended) {
  auto doc = Resolve(
      "<entry name='t'><k v='t'/><n v='t'/></entry>"
      "<entry name='e' templates='t'><k v='e'/></entry>");
  pugi::xml_node e = Entry(*doc, "e");
  // An own child of the same name blocks the template's child; n has no counterpart and goes
  // behind the own children.
  EXPECT_EQ(Attr(e.child("k"), "v"), "e");
  EXPECT_EQ(Attr(e.child("n"), "v"), "t");
  EXPECT_EQ(std::string(e.last_child().name()), "n");
}

TEST_F(XmlTemplatesTest, UnknownAndEmptyNamesAreLoggedAndKept) {
  auto doc = Resolve("<entry name='a' x='1'/><entry name='e' templates='a||zz'/>");
  EXPECT_EQ(Attr(Entry(*doc, "e"), "templates"), "a||zz");
  EXPECT_EQ(Attr(Entry(*doc, "e"), "x"), "1");
  // One error is for the empty name between the bars and one for "zz"; neither stops "a" from
  // being applied.
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(XmlTemplatesTest, ACycleStopsAtATemplateAlreadyOnItsWay) {
  auto doc = Resolve(
      "<entry name='e' templates='a'/><entry name='a' pa='1' templates='b'/>"
      "<entry name='b' pb='2' templates='a'/><entry name='s' templates='s'/>");
  pugi::xml_node e = Entry(*doc, "e");
  EXPECT_EQ(Attr(e, "pa") + Attr(e, "pb"), "12");
  // The closing "a" is written to the list but not followed again, which ends the expansion.
  EXPECT_EQ(Attr(e, "templates"), "a|b|a");
  // One error for each entry whose chain runs into a cycle (a, b and s as well).
  EXPECT_EQ(log().Count(LogType::Error), 4u);
}

// Templates that share templates form a lattice: every name is expanded once, so the list stays
// linear in the number of names (expanding each path grew it as 2^depth).
TEST_F(XmlTemplatesTest, SharedTemplatesAreExpandedOnce) {
  // Every level names both entries of the next, so 16 levels give 2^16 = 65536 paths through only
  // 34 names.
  constexpr int kDepth = 16;
  std::string entries = "<entry name='e' templates='t0a|t0b'/>";
  for (int i = 0; i < kDepth; ++i) {
    for (const char* side : {"a", "b"}) {
      entries += "<entry name='t" + std::to_string(i) + side + "' v" + std::to_string(i) + "='" +
                 side + "' templates='t" + std::to_string(i + 1) + "a|t" +
                 std::to_string(i + 1) + "b'/>";
    }
  }
  entries += "<entry name='t" + std::to_string(kDepth) + "a' last='1'/><entry name='t" +
             std::to_string(kDepth) + "b'/>";
  auto doc = Resolve(entries);
  pugi::xml_node e = Entry(*doc, "e");
  // The "a" side is listed first on each level, so its value wins at the top and at the bottom.
  EXPECT_EQ(Attr(e, "v0") + Attr(e, "v15"), "aa");
  EXPECT_EQ(Attr(e, "last"), "1");
  // The limit is 20 * 4 * 17 = 1360 characters: ample for 34 names of at most four characters, but
  // far too small for a list with one part per path.
  EXPECT_LT(std::string(e.attribute("templates").value()).size(), 20u * 4 * (kDepth + 1));
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(XmlTemplatesTest, HelpersAndTheMissingRoot) {
  std::vector<std::string> list{"a", "b", "a", "c", "b"};
  // The result is the number of names left, not of those removed; the first occurrence of each
  // keeps its place.
  EXPECT_EQ(XmlTemplates::RemoveDuplicates(list), 3u);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));

  auto doc = XmlUtils::LoadText("<r><entry a='1' b='2'/><entry a='9'/></r>", true, false);
  pugi::xml_node from = doc->child("r").first_child();
  pugi::xml_node to = from.next_sibling();
  // With false, only the missing b is copied and a stays 9, hence "92". With true, the existing a
  // is overwritten as well.
  XmlTemplates::CopyMissingAttributes(to, from, false);
  EXPECT_EQ(Attr(to, "a") + Attr(to, "b"), "92");
  XmlTemplates::CopyMissingAttributes(to, from, true);
  EXPECT_EQ(Attr(to, "a"), "1");
  // An empty name finds the first entry that has no name attribute.
  EXPECT_EQ(XmlTemplates::FindEntry(doc->child("r"), ""), to.previous_sibling());

  auto wrong = XmlUtils::LoadText("<other/>", true, false);
  // A document without the expected root is refused with an exception, not just a logged error.
  EXPECT_THROW(XmlTemplates::Resolve(*wrong), ConfigError);
}

}  // namespace
}  // namespace riposte
