// The kind-6 record reads the common fields and two texts; the extended record's copy takes the
// base fields and its own.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/fight/def_records.h"

namespace riposte {
namespace {

TEST(DefRecordsTest, KindSixReadsItsTextsAfterTheCommonFields) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<six first="a" second="b" side="opponent" invert="1"/>)"));
  KindSixDef def;
  EXPECT_EQ(def.GetKind(), 6);
  def.Load(doc.first_child());
  EXPECT_EQ(def.GetKind(), 6);
  EXPECT_EQ(def.first, "a");
  EXPECT_EQ(def.second, "b");
  EXPECT_EQ(def.targetSide, 2);
  EXPECT_TRUE(def.invert);
  KindSixDef empty;
  empty.Load(pugi::xml_node());
  EXPECT_TRUE(empty.first.empty() && empty.second.empty());
}

TEST(DefRecordsTest, AnExtendedRecordStartsEnabledAndCopiesEveryField) {
  ExtendedDefRecord source;
  EXPECT_EQ(source.enabled, 1);
  source.name = "n";
  source.enabled = 0;
  source.invert = true;
  source.targetSide = 2;
  ExtendedDefRecord copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.name, "n");
  EXPECT_EQ(copy.enabled, 0);
  EXPECT_TRUE(copy.invert);
  EXPECT_EQ(copy.targetSide, 2);
}

}  // namespace
}  // namespace riposte
