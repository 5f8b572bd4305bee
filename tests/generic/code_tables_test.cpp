// Fixed tables: gamepad remaps, input action codes, detail tabs.
#include <gtest/gtest.h>

#include <vector>

#include "generic/internal/detail_tabs.h"
#include "generic/gamepad_remap.h"
#include "generic/type_codes.h"

namespace {

using riposte::DetailTabs;
using riposte::GamepadRemapTables;
using riposte::TypeCodes;

// The default remap swaps neighbours: 0 with 1 and 2 with 3. Other indices have no entry.
TEST(GamepadRemapTest, Tables) {
  const auto& def = GamepadRemapTables::DefaultRemap();
  EXPECT_EQ(def.size(), 4u);
  EXPECT_EQ(def.at(0), 1);
  EXPECT_EQ(def.at(1), 0);
  EXPECT_EQ(def.at(2), 3);
  EXPECT_EQ(def.at(3), 2);
  EXPECT_FALSE(def.contains(4));

  const auto& kinds = GamepadRemapTables::RemapByKind();
  EXPECT_EQ(kinds.size(), 2u);
  EXPECT_FALSE(kinds.contains(100));
  const auto& k101 = kinds.at(101);
  const auto& k102 = kinds.at(102);
  struct Case {
    int index, kind101, kind102;  // 999: no entry
  };
  // A stored -1 is not the same as a missing entry. Index 9 is missing for kind 101 but holds -1
  // for kind 102, and index 10 is the other way round.
  const Case cases[] = {{0, 105, 2},  {1, 103, 0},    {2, 102, 3},  {3, 104, 1},
                        {4, -1, -1},  {8, -1, -1},    {9, 999, -1}, {10, -1, 999},
                        {11, -1, -1}, {12, 100, 100}, {13, -1, -1}, {14, 101, 101}};
  auto at = [](const riposte::ButtonMap& m, int i) { return m.contains(i) ? m.at(i) : 999; };
  for (const Case& c : cases) {
    EXPECT_EQ(at(k101, c.index), c.kind101) << "kind 101, index " << c.index;
    EXPECT_EQ(at(k102, c.index), c.kind102) << "kind 102, index " << c.index;
  }
  // The rows above cover 11 present entries per kind, so the size also accounts for three indices
  // they do not list.
  EXPECT_EQ(k101.size(), 14u);
  EXPECT_EQ(k102.size(), 14u);
}

TEST(TypeCodesTest, Translation) {
  struct Case {
    int code, control;
    float rotation;
  };
  // Several codes can share a control: 12 and 100 both give 19. Codes 102 to 105 differ in
  // rotation as well, for example 103 gives control 1 turned by 180 degrees. An unmapped code
  // gives -1 and no rotation.
  const Case cases[] = {{0, 0, 0},   {3, 3, 0},     {9, 22, 0},   {10, 23, 0},   {11, 18, 0},
                        {12, 19, 0}, {100, 19, 0},  {13, 20, 0},  {14, 21, 0},   {101, 21, 0},
                        {102, 3, 0}, {103, 1, 180}, {104, 0, 90}, {105, 2, 270}, {4, -1, 0},
                        {8, -1, 0},  {15, -1, 0},   {99, -1, 0},  {106, -1, 0},  {500, -1, 0},
                        {-1, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TypeCodes::ToControlCode(c.code), c.control) << c.code;
    EXPECT_EQ(TypeCodes::GetIconRotation(c.code), c.rotation) << c.code;
  }
}

TEST(TypeCodesTest, SetsAndTexts) {
  // The range starts below zero and runs past 501 to catch wrong bounds on either side. Codes 500
  // and 501 are special without being known.
  for (int code = -2; code < 600; ++code) {
    const bool known =
        (code >= 0 && code <= 3) || (code >= 9 && code <= 14) || (code >= 100 && code <= 105);
    EXPECT_EQ(TypeCodes::IsKnown(code), known) << code;
    EXPECT_EQ(TypeCodes::IsSpecial(code), code == 500 || code == 501) << code;
    EXPECT_EQ(TypeCodes::IsDirectional(code),
              (code >= 0 && code <= 3) || (code >= 102 && code <= 105))
        << code;
    EXPECT_EQ(TypeCodes::GetLabel(code).empty(), code < 0 || code > 3) << code;
  }
  // Four own icons, one arrow for 102 to 105, one fallback for the rest.
  EXPECT_NE(TypeCodes::GetIconName(0), TypeCodes::GetIconName(1));
  EXPECT_EQ(TypeCodes::GetIconName(102), TypeCodes::GetIconName(105));
  EXPECT_EQ(TypeCodes::GetIconName(4), TypeCodes::GetIconName(106));
  EXPECT_NE(TypeCodes::GetIconName(4), TypeCodes::GetIconName(102));
}

TEST(TypeCodesTest, GetAllIsFilledOnce) {
  const std::vector<int>& first = TypeCodes::GetAll();
  const std::vector<int>& second = TypeCodes::GetAll();
  // Equal addresses show that both calls return the same stored list, so its contents are shared
  // by all callers.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.size(), 18u);
  EXPECT_EQ(std::count(first.begin(), first.end(), -1), 0);
}

TEST(DetailTabsTest, Conversions) {
  // The conversions are not inverse outside the four tabs: code 14 gives tab 4, but tab 4 gives
  // code 0. Tabs out of range fall back to 0, other codes to 4.
  const int tabs[][2] = {{0, 10}, {3, 13}, {4, 0}, {-1, 0}, {99, 0}};
  for (const auto& t : tabs) EXPECT_EQ(DetailTabs::CodeOfTab(t[0]), t[1]) << t[0];
  const int codes[][2] = {{10, 0}, {13, 3}, {14, 4}, {9, 4}, {0, 4}};
  for (const auto& c : codes) EXPECT_EQ(DetailTabs::TabOfCode(c[0]), c[1]) << c[0];
}

}  // namespace
