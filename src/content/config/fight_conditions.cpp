/*
 * Builds side-bound conditions from XML and tests fight events against them. Constructors pass
 * their kind number to the base and read the element through Load. At round start the zone
 * conditions look up their nodes and the flag condition asks its question, so that call must come
 * before the round's events. OnFightEvent then picks the record of the condition's side, or looks
 * at both for hit counts, and returns whether something was reached or changed.
 */
#include "content/config/fight_conditions.h"

#include <fmt/format.h>

#include "content/fight/fight_subject.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// Attribute names and fixed words of the condition elements.
constexpr char kNodeAttribute[] = "node";
constexpr char kAxisAttribute[] = "axis";
constexpr char kLabelAttribute[] = "label";
constexpr char kDisplayAttribute[] = "display";
constexpr char kDefaultLabel[] = "zone";
constexpr char kBoxElement[] = "box";
constexpr char kDurationAttribute[] = "duration";
constexpr char kLabelValueAttribute[] = "labelValue";
constexpr char kFlagAttribute[] = "flag";
constexpr char kRuleAttribute[] = "rule";
constexpr char kTargetAttribute[] = "target";
constexpr char kSecondCountAttribute[] = "second";
constexpr char kBlockAttribute[] = "blocked";
constexpr char kCriticalAttribute[] = "critical";
constexpr char kStaggeredAttribute[] = "staggered";
constexpr char kZoneAttribute[] = "zone";
constexpr char kLevelAttribute[] = "level";
constexpr char kThresholdAttribute[] = "value";
constexpr char kFactorAttribute[] = "factor";
constexpr char kMissingNode[] = "Fight condition: the fighter has no body node '{}'";
constexpr char kBadSide[] = "Fight condition: side {} has no fighter";

// Rule names: the first gives 0 (compare), the second 1 (first to the target).
constexpr const char* kRuleNames[2] = {"compare", "race"};
// Hit-zone names: head only 0, body only 1; empty or any other: any hit (2).
constexpr char kHeadZone[] = "head";
constexpr char kBodyZone[] = "body";
// Move-flag names in the order tested, with their flag numbers.
constexpr const char* kFlagNames[7] = {"airborne", "grounded", "guarding", "idle",
                                       "attacking", "recovering", "stunned"};
// Runs parallel to kFlagNames, so both must keep the same order: "airborne" at index 0 gives 4,
// "stunned" at index 6 gives 1.
constexpr int kFlagNumbers[7] = {4, 5, 6, 0, 3, 2, 1};

std::string FightConditionsText(pugi::xml_node e, const char* name, const char* fallback = "") {
  return XmlUtils::GetString(e.attribute(name), fallback);
}

// Sides other than 1 and 2 have no skeleton; callers must handle null.
const AnchorSkeleton* SkeletonOf(const ModifierFightContext& arena, int side) {
  return side == 1 ? arena.playerSkeleton : side == 2 ? arena.opponentSkeleton : nullptr;
}

// The pointer refers into the record passed in and is valid only as long as that record.
const FightSideRecord* SideOf(const FightResultRecord& record, int side) {
  return side == 1 ? &record.player : side == 2 ? &record.opponent : nullptr;
}

template <class T>
FightModifierPtr CloneOf(const T& self, int side) {
  // The copy is built again from the source element, so progress such as counts, remaining time
  // and found nodes is not carried over. The nested mark is not set by these constructors and has
  // to be copied by hand.
  auto copy = std::make_shared<T>(self.GetSource().GetElement(), side);
  copy->SetNested(self.IsNested());
  return copy;
}

}  // namespace

// ---- kind 5 ----

ZoneExitCondition::ZoneExitCondition(pugi::xml_node element, int side)
    : SidedFightModifier(5, side, element) {
  AddEvent(1);
  Load(element);
}

void ZoneExitCondition::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  nodeName_ = FightConditionsText(element, kNodeAttribute);
  const std::string axis = FightConditionsText(element, kAxisAttribute);
  // The range applies to the named axis only; the other axis keeps its open limits and does not
  // restrict the node.
  const auto range = XmlUtils::GetFloatPair(element, -kOpen, kOpen);
  if (axis == "x") {
    minX_ = range.First;
    maxX_ = range.Second;
  } else if (axis == "y") {
    minY_ = range.First;
    maxY_ = range.Second;
  }
  displayValue_ = XmlExt::GetFloat(element, kDisplayAttribute, 3.0f);
  label_ = XmlExt::GetString(element, kLabelAttribute, kDefaultLabel);
}

FightModifierPtr ZoneExitCondition::Clone() const { return CloneOf(*this, GetSide()); }

void ZoneExitCondition::OnRoundStart(const FightTickState& state) {
  // Stored negated so that adding the offset later measures x from the middle of the arena.
  xOffset_ = -state.arena.MiddleX();
  yOffset_ = -state.arena.stageVerticalOffset;
  const AnchorSkeleton* skeleton = SkeletonOf(state.arena, GetSide());
  // Looked up again each round, because the skeleton comes with the round's state. Without a node
  // the condition never fires.
  node_ = skeleton ? skeleton->FindNodeByName(nodeName_) : nullptr;
  if (!node_) Log::Error(fmt::format(fmt::runtime(kMissingNode), nodeName_));
}

bool ZoneExitCondition::OnFightEvent(const FightResultRecord& record) {
  const FightSideRecord* side = SideOf(record, GetSide());
  return side && OnSideEvent(*side);
}

// The side record is not read; only the node's current position matters.
bool ZoneExitCondition::OnSideEvent(const FightSideRecord&) {
  if (!node_) return false;
  const Point3 p = node_->Position(false);
  const float x = p.x + xOffset_;
  // The y axis is flipped here: with a vertical offset of 20 and a node at y -50, the result is
  // -20 + 50 = 30.
  const float y = yOffset_ - p.y;
  // Both axes must be in range to count as inside. With the middle at 500 and a node at x 620, x
  // is 120, which leaves a range of -100 to 100.
  if (minX_ <= x && x <= maxX_ && minY_ <= y && y <= maxY_) return false;
  SetEnabled(false);  // reached once
  return true;
}

// ---- kind 7 ----

ZoneTimerCondition::ZoneTimerCondition(pugi::xml_node element, int side)
    : MoveFilterModifier(7, side, element) {
  AddEvent(4);
  AddEvent(1);
  Load(element);
  // Must follow Load, which computes the full_ value that Reset copies into the countdown.
  Reset();
}

void ZoneTimerCondition::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  boxes_.clear();
  for (pugi::xml_node child : element.children(kBoxElement)) {
    ZoneBox box;
    box.nodeName = FightConditionsText(child, kNodeAttribute);
    const std::string axis = FightConditionsText(child, kAxisAttribute);
    // The box's own limits serve as the fallback, so a missing range leaves the axis open.
    const auto range = XmlExt::GetFloatPair(child, box.minX, box.maxX);
    if (axis == "x" || axis == "X") {
      box.minX = range.First;
      box.maxX = range.Second;
    } else if (axis == "y" || axis == "Y") {
      box.minY = range.First;
      box.maxY = range.Second;
    }
    boxes_.push_back(std::move(box));
  }
  duration_ = XmlUtils::GetFloat(element.attribute(kDurationAttribute), 0.0f);
  // Sixty units of duration make one second, and the cast below drops the fraction: 150 gives 2.5,
  // so the countdown starts at 2.
  const float seconds = duration_ / 60.0f;
  // A duration outside the int range has no whole seconds to count.
  full_ = seconds >= -2.0e9f && seconds <= 2.0e9f ? static_cast<int>(seconds) : 0;
  const std::string label = FightConditionsText(element, kLabelAttribute);
  hasLabel_ = !label.empty();
  if (hasLabel_) {
    label_ = label;
    labelValue_ = XmlUtils::GetFloat(element.attribute(kLabelValueAttribute), 0.0f);
  }
}

FightModifierPtr ZoneTimerCondition::Clone() const { return CloneOf(*this, GetSide()); }

void ZoneTimerCondition::Reset() {
  remaining_ = full_;
  ticks_ = 0.0f;
  // Marks the restarted countdown as changed, so a reader that polls IsChanged picks up the new
  // number.
  changed_ = true;
}

void ZoneTimerCondition::OnRoundStart(const FightTickState& state) {
  xOffset_ = -state.arena.MiddleX();
  const AnchorSkeleton* skeleton = SkeletonOf(state.arena, GetSide());
  for (ZoneBox& box : boxes_) {
    box.node = skeleton ? skeleton->FindNodeByName(box.nodeName) : nullptr;
    if (!box.node) Log::Error(fmt::format(fmt::runtime(kMissingNode), box.nodeName));
  }
  // Every round starts with the full countdown.
  Reset();
}

// One box with its node inside is enough. The limits are exclusive here, so a node exactly on a
// bound is outside, unlike in ZoneExitCondition.
bool ZoneTimerCondition::AnyNodeInside() const {
  for (const ZoneBox& box : boxes_) {
    // A box whose node was not found holds nothing.
    if (!box.node) continue;
    const Point3 p = box.node->Position(false);
    const float x = p.x + xOffset_;
    const float y = -p.y;
    if (box.minX < x && x < box.maxX && box.minY < y && y < box.maxY) return true;
  }
  return false;
}

bool ZoneTimerCondition::OnFightEvent(const FightResultRecord& record) {
  // Zero or negative divisors become 1, which keeps the division in OnSideEvent defined.
  divisor_ = record.timeDivisor > 0 ? record.timeDivisor : 1;
  const FightSideRecord* side = SideOf(record, GetSide());
  return side && OnSideEvent(*side);
}

// Event 4 notes whether the new move matches and allows one restart; event 1 advances or restarts
// the countdown. Any event returns true once no seconds remain, so a duration below 60 is reached
// at the first event.
bool ZoneTimerCondition::OnSideEvent(const FightSideRecord& record) {
  if (record.eventType == 4) {
    resetDone_ = false;
    moveMatches_ = AcceptsMove(record.move);
  } else if (record.eventType == 1) {
    // Time runs while the move does not match, whatever the boxes say; during a matching move it
    // runs only with a node inside. Before the first event 4 no move matches, so time runs.
    if (!moveMatches_ || AnyNodeInside()) {
      // A larger divisor makes each event count for less: with divisor 2 an event adds 0.5, so one
      // second takes 120 events instead of 60.
      ticks_ += 1.0f / static_cast<float>(divisor_);
      if (ticks_ >= 60.0f) {
        ticks_ = 0.0f;
        if (remaining_ > 0) {
          --remaining_;
          changed_ = true;
        }
      }
    } else if (!resetDone_) {
      // Restarts once per move. resetDone_ stays set until the next event 4, so changed_ is not
      // raised on every event spent outside.
      remaining_ = full_;
      ticks_ = 0.0f;
      changed_ = true;
      resetDone_ = true;
    }
  }
  return remaining_ <= 0;
}

// ---- kind 12 ----

MoveFlagCondition::MoveFlagCondition(pugi::xml_node element, int side)
    : SidedFightModifier(12, side, element) {
  Load(element);
}

void MoveFlagCondition::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  const std::string name = FightConditionsText(element, kFlagAttribute);
  // An unknown or missing name keeps 0, the same number as "idle".
  flag_ = 0;
  for (int i = 0; i < 7; ++i) {
    if (name == kFlagNames[i]) {
      flag_ = kFlagNumbers[i];
      break;
    }
  }
}

FightModifierPtr MoveFlagCondition::Clone() const { return CloneOf(*this, GetSide()); }

void MoveFlagCondition::OnRoundStart(const FightTickState& state) {
  // Cleared first so that the error return does not leave the previous round's answer standing.
  set_ = false;
  if (GetSide() != 1 && GetSide() != 2) {
    Log::Error(fmt::format(fmt::runtime(kBadSide), GetSide()));
    return;
  }
  // The function is tested before the call because calling an empty std::function throws.
  set_ = state.hasMoveFlag && state.hasMoveFlag(GetSide(), flag_);
}

// ---- kind 18 ----

HitCountCondition::HitCountCondition(pugi::xml_node element, int side)
    : SidedFightModifier(18, side, element) {
  SetSideLoses(false);
  AddEvent(6);
  AddEvent(9);
  Load(element);
  Reset();
}

void HitCountCondition::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  const std::string rule = riposte::FightConditionsText(element, kRuleAttribute, kRuleNames[0]);
  // Anything but "race" is treated as a comparison.
  rule_ = rule == kRuleNames[1] ? 1 : 0;
  target_ = XmlUtils::GetInt(element.attribute(kTargetAttribute), 0);
  secondCount_ = XmlUtils::GetInt(element.attribute(kSecondCountAttribute), 0);
  // An absent or empty attribute leaves the filter unset and accepts both cases. A present one
  // demands equality: blocked="false" counts only hits that were not blocked.
  auto filter = [&](const char* name) {
    Filter f;
    f.set = !riposte::FightConditionsText(element, name).empty();
    f.wanted = XmlExt::GetBool(element, name, false);
    return f;
  };
  block_ = filter(kBlockAttribute);
  critical_ = filter(kCriticalAttribute);
  staggered_ = filter(kStaggeredAttribute);
  const std::string zone = riposte::FightConditionsText(element, kZoneAttribute);
  hitZone_ = zone == kBodyZone ? 1 : zone == kHeadZone ? 0 : 2;
}

FightModifierPtr HitCountCondition::Clone() const { return CloneOf(*this, GetSide()); }

void HitCountCondition::Reset() {
  playerCount_ = 0;
  opponentCount_ = 0;
  done_ = false;
}

bool HitCountCondition::AcceptsHeadFlag(bool head) const {
  return hitZone_ == 2 || (hitZone_ == 0 && head) || (hitZone_ == 1 && !head);
}

// Counts one hit for the attacking side if it passes every filter. Block, critical and head come
// from the attacker's own record, but staggered is read from the other side's.
bool HitCountCondition::CountSide(const FightSideRecord& counted, const FightSideRecord& other,
                                  int& count) {
  if (counted.eventType != 6 || !counted.attacker) return false;
  if (block_.set && counted.block != block_.wanted) return false;
  if (critical_.set && counted.critical != critical_.wanted) return false;
  if (staggered_.set && other.staggered != staggered_.wanted) return false;
  if (!AcceptsHeadFlag(counted.head)) return false;
  ++count;
  // Only a race ends early: with target 3, the third accepted hit sets done_. A comparison stays
  // open until event 9.
  if (rule_ == 1 && count >= target_) done_ = true;
  return true;
}

bool HitCountCondition::OnFightEvent(const FightResultRecord& record) {
  bool counted = CountSide(record.player, record.opponent, playerCount_);
  // The opponent is tried only when the player's record did not count, so one event raises at most
  // one count.
  if (!counted) counted = CountSide(record.opponent, record.player, opponentCount_);
  // Event 9 on either side closes the count under both rules and is reported even when no hit was
  // counted.
  if (record.player.eventType == 9 || record.opponent.eventType == 9) {
    done_ = true;
    return true;
  }
  return counted;
}

int HitCountCondition::GetWinnerSide() const {
  // The player wins only by having reached the target: with target 3 and 2 hits the result is side
  // 2, even if the opponent has not reached it either.
  if (rule_ == 1) return playerCount_ < target_ ? 2 : 1;
  // A tie goes to side 2: with 4 hits each, 4 < 4 is false.
  if (rule_ == 0) return opponentCount_ < playerCount_ ? 1 : 2;
  return 0;
}

// ---- kinds 26 and 27 ----

void SideThresholdCondition::Listen(int event) {
  SetSideLoses(false);
  AddEvent(event);
}

ControlModeCondition::ControlModeCondition(pugi::xml_node element, int side)
    : SideThresholdCondition(26, side, element) {
  Load(element);
  Listen(8);
}

void ControlModeCondition::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  const std::string level = FightConditionsText(element, kLevelAttribute);
  // The level is given as a rank word; its parsed number is what controlKind is compared with.
  threshold_ = RankWord::Parse(level);
}

FightModifierPtr ControlModeCondition::Clone() const { return CloneOf(*this, GetSide()); }

bool ControlModeCondition::OnFightEvent(const FightResultRecord& record) {
  const FightSideRecord* side = SideOf(record, GetSide());
  // Reaching the threshold exactly is enough, and a higher kind counts too.
  return side && side->controlKind >= threshold_;
}

CounterLevelCondition::CounterLevelCondition(pugi::xml_node element, int side)
    : SideThresholdCondition(27, side, element) {
  Load(element);
  Listen(11);
}

void CounterLevelCondition::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  threshold_ = XmlUtils::GetInt(element.attribute(kThresholdAttribute), 0);
}

FightModifierPtr CounterLevelCondition::Clone() const { return CloneOf(*this, GetSide()); }

bool CounterLevelCondition::OnFightEvent(const FightResultRecord& record) {
  const FightSideRecord* side = SideOf(record, GetSide());
  // Inclusive as well: with threshold 3, a counter of 3 is reached and 2 is not.
  return side && side->counterValue >= threshold_;
}

// ---- kind 14 ----

ScaledEventValueDef::ScaledEventValueDef(pugi::xml_node element, int side)
    : SidedFightModifier(14, side, element) {
  AddEvent(6);
  Load(element);
  Reset();
}

void ScaledEventValueDef::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  factor_ = XmlUtils::GetFloat(element.attribute(kFactorAttribute), 0.0f);
}

FightModifierPtr ScaledEventValueDef::Clone() const { return CloneOf(*this, GetSide()); }

bool ScaledEventValueDef::OnFightEvent(const FightResultRecord& record) {
  const FightSideRecord* side = SideOf(record, GetSide());
  return side && OnSideEvent(*side);
}

bool ScaledEventValueDef::OnSideEvent(const FightSideRecord& record) {
  if (record.eventType != 6) return false;
  // An amount of 40 with factor 0.25 gives 10. With factor 0 the value is 0 and the entry does not
  // fire.
  value_ = static_cast<float>(record.amount) * factor_;
  return value_ != 0.0f;
}

}  // namespace riposte
