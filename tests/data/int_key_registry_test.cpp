/*
 * Reads three records from XML attributes into a registry and looks them up by each key, where the
 * earliest match wins and no match gives null.
 */
#include "data/internal/int_key_registry.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace riposte {
namespace {

TEST(IntKeyRegistryTest, TheFirstMatchInOrderAndAnAbsentThirdKey) {
  pugi::xml_document doc;
  // The second record lacks c, which reads as -1, so a search for -1 finds that record.
  ASSERT_TRUE(doc.load_string("<s><e a='1' b='10' c='5'/><e a='1' b='20'/><e a='2' b='10' c='7'/></s>"));
  IntKeyRegistry<> registry;
  for (pugi::xml_node e : doc.child("s").children()) registry.Add(IntKeyRecord::Read(e, "a", "b", "c"));

  ASSERT_NE(registry.FindByFirstKey(1), nullptr);
  EXPECT_EQ(registry.FindByFirstKey(1)->second, 10) << "twin first keys: the earlier record";
  EXPECT_EQ(registry.FindBySecondKey(10)->first, 1);
  ASSERT_NE(registry.FindByThirdKey(-1), nullptr) << "no third attribute reads as -1";
  EXPECT_EQ(registry.FindByThirdKey(-1)->second, 20);
  EXPECT_EQ(registry.FindByThirdKey(7)->first, 2);
  EXPECT_EQ(registry.FindByFirstKey(3), nullptr);
  registry.Clear();
  EXPECT_EQ(registry.FindByFirstKey(1), nullptr);
}

}  // namespace
}  // namespace riposte
