// Sections kept for readers not yet registered: in place in a shared document, or as copies.
#include "data/config_sections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace riposte {
namespace {

using K = ConfigSection;

std::shared_ptr<pugi::xml_document> Document(const char* text) {
  auto document = std::make_shared<pugi::xml_document>();
  EXPECT_TRUE(document->load_string(text));
  return document;
}

std::string Id(pugi::xml_node node) {
  return node.attribute("id").value();
}

class ConfigSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigSections::ResetForTests(); }
  void TearDown() override { ConfigSections::ResetForTests(); }
};

// A shared document lives while one of its sections is kept, and goes with the last of them;
// sections of two scopes are kept side by side.
TEST_F(ConfigSectionsTest, ASharedDocumentLivesUntilItsLastSectionIsReplaced) {
  std::weak_ptr<pugi::xml_document> first, second;
  {
    auto document = Document("<r><a id='a1'/><b id='b1'/></r>");
    first = document;
    ConfigSections::SharedDocumentScope scope(document);
    ConfigSections::Hand(K::IntList, document->child("r").child("a"));
    ConfigSections::Hand(K::FightCamera, document->child("r").child("b"));
  }
  {
    auto document = Document("<r><a id='a2'/></r>");
    second = document;
    ConfigSections::SharedDocumentScope scope(document);
    ConfigSections::Hand(K::IntList, document->child("r").child("a"));
  }
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(Id(ConfigSections::Kept(K::IntList)), "a2");
  EXPECT_EQ(Id(ConfigSections::Kept(K::FightCamera)), "b1");
  EXPECT_EQ(ConfigSections::Kept(K::FightCamera).root(), first.lock()->root());  // in place
  ConfigSections::Hand(K::FightCamera, pugi::xml_node());
  EXPECT_TRUE(first.expired());
  EXPECT_FALSE(ConfigSections::Kept(K::FightCamera));
  EXPECT_TRUE(ConfigSections::WasHanded(K::FightCamera));
  ASSERT_FALSE(second.expired());
  ConfigSections::ResetForTests();
  EXPECT_TRUE(second.expired());
}

// Outside a scope (or for a section of another document) the section is copied; a copy
// outlives its source, a new one replaces it, and a kept copy handed again stays whole.
TEST_F(ConfigSectionsTest, SectionsOutsideTheScopeAreCopied) {
  auto scoped = Document("<r/>");
  ConfigSections::SharedDocumentScope scope(scoped);
  for (const char* id : {"c1", "c2"}) {
    SCOPED_TRACE(id);
    {
      auto other = Document((std::string("<r><c id='") + id + "'><d/></c></r>").c_str());
      ConfigSections::Hand(K::FightTable, other->child("r").child("c"));
    }
    const pugi::xml_node kept = ConfigSections::Kept(K::FightTable);
    EXPECT_EQ(Id(kept), id);
    EXPECT_TRUE(kept.child("d"));
    EXPECT_NE(kept.root(), scoped->root());
  }
  ConfigSections::Hand(K::FightTable, ConfigSections::Kept(K::FightTable));
  EXPECT_EQ(Id(ConfigSections::Kept(K::FightTable)), "c2");
  EXPECT_TRUE(ConfigSections::Kept(K::FightTable).child("d"));
}

// A registered loader takes the section and nothing is kept; without one the fallback reader
// reads the kept section.
TEST_F(ConfigSectionsTest, ARegisteredLoaderTakesTheSectionElseTheFallbackReads) {
  auto document = Document("<r><a id='x'/></r>");
  ConfigSections::SharedDocumentScope scope(document);
  std::string fallback, loader;
  ConfigSections::Hand(K::TagList, document->child("r").child("a"),
                       [&](pugi::xml_node s) { fallback = Id(s); });
  EXPECT_EQ(fallback, "x");
  EXPECT_EQ(Id(ConfigSections::Kept(K::TagList)), "x");
  ConfigSections::Register(K::TagList, [&](pugi::xml_node s) { loader = Id(s); });
  fallback.clear();
  ConfigSections::Hand(K::TagList, document->child("r").child("a"),
                       [&](pugi::xml_node s) { fallback = Id(s); });
  EXPECT_EQ(loader, "x");
  EXPECT_TRUE(fallback.empty());
  ConfigSections::Hand(K::TagList, document->child("r").child("a"), SectionLoader());
}

}  // namespace
}  // namespace riposte
