/*
 * Runs a table of matcher and event pairs through AttackLabelMatcher::Matches and compares the
 * answers. The events share one attack with two labelled intervals, or have no attack at all, and
 * differ in their frame and their two texts. An empty text in a matcher makes no demand on its
 * part of the event.
 */
#include <gtest/gtest.h>

#include "content/fight/attack_data.h"
#include "fight/selector/attack_label_matcher.h"

namespace riposte {
namespace {

TEST(AttackLabelMatcherTest, EachTextAsksForItsPartOfTheEventAndAnEmptyOneForNothing) {
  AttackData attack;
  attack.intervals = {{"jab", 0, 4}, {"hook", 5, 9}};
  // Frame 6 falls in hook (5 to 9), frame 2 in jab (0 to 4) and frame 12 in neither, so one attack
  // gives the events different labels.
  const AttackLabelEvent plain{&attack, 6};
  const AttackLabelEvent texts{&attack, 2, "critical", "down"};
  const AttackLabelEvent noAttack{nullptr, 6, "critical", "down"};
  const AttackLabelEvent outside{&attack, 12};
  struct Case {
    AttackLabelMatcher matcher;
    const AttackLabelEvent* event;
    bool matches;
  };
  const Case cases[] = {
      {AttackLabelMatcher(), &plain, true},
      {AttackLabelMatcher(), &noAttack, true},
      {AttackLabelMatcher("hook"), &plain, true},
      {AttackLabelMatcher("jab"), &plain, false},       // the interval at the frame, not any
      {AttackLabelMatcher("jab"), &texts, true},
      {AttackLabelMatcher("hook"), &noAttack, false},   // a label needs an attack
      {AttackLabelMatcher("hook"), &outside, false},
      {AttackLabelMatcher("", "critical"), &texts, true},
      {AttackLabelMatcher("", "critical"), &plain, false},
      {AttackLabelMatcher("", "", "down"), &texts, true},
      {AttackLabelMatcher("", "", "down"), &plain, false},  // another class of event
      {AttackLabelMatcher("", "", "critical"), &texts, false},  // texts keep their places
      {AttackLabelMatcher("jab", "critical", "down"), &texts, true},
      {AttackLabelMatcher("hook", "critical", "down"), &texts, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].matcher.Matches(*cases[i].event), cases[i].matches) << "case " << i;
  }
}

}  // namespace
}  // namespace riposte
