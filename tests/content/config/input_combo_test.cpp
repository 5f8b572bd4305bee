// Input combinations: containment with repeats, mirroring, the order mode, copies and the
// definition reader.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/config/input_combo.h"

namespace riposte {
namespace {

// Fills only the three lists. The mode and the fresh codes keep their defaults, so a test that
// depends on them sets them afterwards.
InputCombo Combo(std::vector<int> pressed, std::vector<int> held = {},
                 std::vector<int> released = {}) {
  InputCombo c;
  c.pressed = std::move(pressed);
  c.held = std::move(held);
  c.released = std::move(released);
  return c;
}

// Each of the three lists is compared on its own, by count and not by order: {2, 2} fails against
// {2, 3}, which has a single 2, and passes against {3, 2, 2}. Extra codes on the other side do no
// harm.
TEST(InputComboTest, ContainmentCountsRepeatedCodes) {
  struct Case {
    InputCombo need, have;
    bool satisfied;
    const char* what;
  };
  const Case cases[] = {
      {Combo({}), Combo({4, 9}, {1}, {2}), true, "empty needs nothing"},
      {Combo({2, 2}), Combo({2, 3}), false, "a repeat needs two codes"},
      {Combo({2, 2}), Combo({3, 2, 2}), true, "any order"},
      {Combo({9}, {1}), Combo({9}), false, "held too"},
      {Combo({}, {}, {5}), Combo({}, {}, {5, 5}), true, "released"},
      {Combo({1, 2, 3}), Combo({1, 2}), false, "longer than the other"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.need.IsSatisfiedBy(c.have), c.satisfied) << c.what;
}

// A combination is played by a press that has started no move yet: one of the other's fresh
// codes is among its presses; one of no presses needs none.
TEST(InputComboTest, PlayedOnlyByAFreshPressOfItsOwn) {
  struct Case {
    InputCombo need;
    std::vector<int> pressed, fresh;
    bool played;
    const char* what;
  };
  const Case cases[] = {
      {Combo({9}), {9}, {9}, true, "its own press, fresh"},
      {Combo({9}), {9, 3}, {3}, false, "its press old, another's fresh"},
      {Combo({3, 9}), {3, 9}, {9}, true, "a direction held from before and the button now"},
      {Combo({9}), {3}, {3}, false, "not contained"},
      {Combo({}, {11}), {3}, {}, true, "a hold needs no press"},
  };
  for (const Case& c : cases) {
    // The live input holds exactly what the need holds, so the result depends on the presses and
    // fresh codes alone. In the second case 9 is contained in {9, 3}, but only 3 is fresh, so
    // nothing is played.
    InputCombo live = Combo(c.pressed, c.need.held);
    live.fresh = c.fresh;
    EXPECT_EQ(c.need.IsPlayedBy(live), c.played) << c.what;
  }
}

// Codes 1 to 8 form a ring. With -1, codes 1 and 5 stay and the others become 10 minus the code,
// so 2 turns into 8 and 6 into 4. Codes 9 and 14 lie outside the ring and never change. A second
// -1 restores the lists, and +1 leaves them alone.
TEST(InputComboTest, MirrorTurnsTheRingAndKeepsTheRest) {
  InputCombo c = Combo({1, 2, 3, 4, 5}, {6, 7, 8}, {9, 14});
  c.Mirror(1);
  EXPECT_EQ(c.pressed, (std::vector<int>{1, 2, 3, 4, 5}));
  c.Mirror(-1);
  EXPECT_EQ(c.pressed, (std::vector<int>{1, 8, 7, 6, 5}));
  EXPECT_EQ(c.held, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(c.released, (std::vector<int>{9, 14}));
  c.Mirror(-1);
  EXPECT_EQ(c.pressed, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(c.held, (std::vector<int>{6, 7, 8}));
}

TEST(InputComboTest, ModeCopiesAndNames) {
  struct Case {
    InputCombo combo;
    int mode;
  };
  for (Case c : {Case{Combo({6}), 0}, Case{Combo({6, 3}, {3}), 0}, Case{Combo({6, 3}), 1},
                 Case{Combo({}), 1}}) {
    // The odd start value proves that UpdateMode writes both outcomes. A single press gives 0, as
    // does {6, 3} with 3 also held; {6, 3} alone and an empty combination give 1.
    c.combo.mode = -7;
    c.combo.UpdateMode();
    EXPECT_EQ(c.combo.mode, c.mode) << c.combo.ToDebugText();
  }
  InputCombo source = Combo({6, 3}, {3}, {2});
  source.flag = true;
  source.attached.values[1] = 4;
  source.mode = 1;
  InputCombo copy = InputCombo::Copy(source);
  copy.pressed.push_back(1);
  EXPECT_EQ(source.pressed.size(), 2u);  // copies own their lists
  EXPECT_TRUE(copy.flag);
  EXPECT_EQ(copy.attached.values[1], 4);
  InputCombo assigned = Combo({9, 9}, {1});
  // Assign takes the lists and the mode but leaves flag and attached values as they were, whereas
  // Copy carries them over too.
  assigned.Assign(source);
  EXPECT_EQ(assigned.pressed, source.pressed);
  EXPECT_EQ(assigned.released, source.released);
  EXPECT_EQ(assigned.mode, 1);
  EXPECT_FALSE(assigned.flag);
  EXPECT_EQ(assigned.attached.values[1], 0);
  // Clear empties held and released and sets the mode to 0, but the two presses stay.
  assigned.Clear();
  EXPECT_EQ(assigned.pressed.size(), 2u);
  EXPECT_TRUE(assigned.held.empty() && assigned.released.empty());
  EXPECT_EQ(assigned.mode, 0);
  EXPECT_EQ(InputCombo::GetCodeName(0), "");
  EXPECT_EQ(InputCombo::GetCodeName(15), "");
  EXPECT_EQ(InputCombo::GetCodeName(9), "punch");
  EXPECT_EQ(InputCombo().ToDebugText(), "");
  EXPECT_EQ(Combo({6, 3}, {3}).ToDebugText(), "[6,3 | 3] together");
}

// The type picks the list and document order is kept within it. The kick of type "other" is
// dropped, so 10 appears once, under released.
TEST(InputComboTest, ReadFromADefinition) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<input><i name="right" type="press"/><i name="punch" type="hold"/>
      <i name="punch" type="press"/><i name="kick" type="other"/><i name="kick" type="release"/></input>)"));
  InputCombo combo = InputCombo::Read(doc.first_child());
  EXPECT_EQ(combo.pressed, (std::vector<int>{3, 9}));
  EXPECT_EQ(combo.held, std::vector<int>{9});
  EXPECT_EQ(combo.released, std::vector<int>{10});
  EXPECT_EQ(combo.mode, 0);  // punch is pressed and held
}

}  // namespace
}  // namespace riposte
