// Place names and codes, the screens that show them, and the device-kind tests.
#include <gtest/gtest.h>

#include <set>

#include "generic/name_code_table.h"

namespace riposte {
namespace {

TEST(NameCodeTableTest, EveryCodeRoundTripsThroughItsName) {
  std::set<std::string> names;
  for (int code = 1; code <= 16; ++code) {
    const std::string& name = NameCodeTable::GetName(code);
    EXPECT_NE(name, NameCodeTable::FallbackName());
    names.insert(name);
    EXPECT_EQ(NameCodeTable::Lookup(name), code);
  }
  EXPECT_EQ(names.size(), 16u);
}

TEST(NameCodeTableTest, UnknownNamesAndCodes) {
  EXPECT_EQ(NameCodeTable::Lookup(std::nullopt), 0);
  EXPECT_EQ(NameCodeTable::Lookup(""), 0);
  std::string upper = NameCodeTable::GetName(1);
  upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
  EXPECT_EQ(NameCodeTable::Lookup(upper), 0);
  EXPECT_EQ(NameCodeTable::Lookup(NameCodeTable::FallbackName()), 0);
  for (int code : {0, 17, -1}) EXPECT_EQ(NameCodeTable::GetName(code), NameCodeTable::FallbackName());
}

TEST(NameCodeTableTest, ScreensByCode) {
  const int screens[17] = {10, 3, 3, 3, 3, 3, 3, 3, 10, 10, 6, 6, 6, 6, 10, 4, 4};
  for (int code = 0; code <= 16; ++code) EXPECT_EQ(NameCodeTable::GetScreen(code), screens[code]) << code;
  EXPECT_EQ(NameCodeTable::GetScreen(17), 10);
}

TEST(NameCodeTableTest, DeviceKinds) {
  struct Case {
    int kind;
    bool first, second, third, fourth;
  } cases[] = {{0, true, false, true, false},   {1, true, false, false, false},
               {100, false, true, true, false}, {101, false, true, false, true},
               {102, false, true, false, true}, {103, false, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(NameCodeTable::IsFamilyDevice(c.kind), c.first) << c.kind;
    EXPECT_EQ(NameCodeTable::IsSingleDevice(c.kind), c.second) << c.kind;
    EXPECT_EQ(NameCodeTable::IsFirstOfKind(c.kind), c.third) << c.kind;
    EXPECT_EQ(NameCodeTable::UsesSecondIcons(c.kind), c.fourth) << c.kind;
  }
}

}  // namespace
}  // namespace riposte
