#pragma once
// The fight conditions: side-bound fight modifiers that watch the running fight and report when
// they are reached (a node leaving a range, a countdown, a move flag, a hit count, a control
// kind, a counter level). They read the fight only through the records below, so recorded event
// sequences drive them without a fight.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"
#include "content/config/modifier_kinds.h"
#include "content/fight/tracked_entry_values.h"

namespace riposte {

class AnchorNode;

// One side's part of a fight event.
struct FightSideRecord {
  int eventType = 0;
  std::string move;      // the fighter's current move
  int controlKind = 0;   // event 8
  int counterValue = 0;  // event 11
  int amount = 0;        // the hit's amount (event 6)
  bool block = false;
  bool critical = false;
  bool head = false;
  bool attacker = false;  // true on the attacking side's record
  bool staggered = false;
};

// What every fight event hands the conditions.
struct FightResultRecord {
  FightSideRecord player;
  FightSideRecord opponent;
  int timeDivisor = 1;
};

// What the conditions read at round start: the arena and skeletons, and the move flags.
struct FightTickState {
  ModifierFightContext arena;
  std::function<bool(int side, int flag)> hasMoveFlag;
};

// The common entry: the whole record first, then the side record of the condition's side.
class FightConditionEntry {
 public:
  virtual ~FightConditionEntry() = default;
  virtual void OnRoundStart(const FightTickState& state) { (void)state; }
  // Changed / reached.
  virtual bool OnFightEvent(const FightResultRecord& record) = 0;
};

// Kind 5: a node of the side's fighter leaving an axis range (bounds included as inside).
class ZoneExitCondition : public SidedFightModifier, public FightConditionEntry {
 public:
  static constexpr float kOpen = 100000.0f;
  ZoneExitCondition(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  void OnRoundStart(const FightTickState& state) override;
  bool OnFightEvent(const FightResultRecord& record) override;
  bool OnSideEvent(const FightSideRecord& record);

  float GetMinX() const { return minX_; }
  float GetMaxX() const { return maxX_; }
  float GetDisplayValue() const { return displayValue_; }
  const std::string& GetLabel() const { return label_; }

 private:
  std::string nodeName_;
  std::string label_;
  const AnchorNode* node_ = nullptr;
  float xOffset_ = 0.0f, yOffset_ = 0.0f;
  float minX_ = -kOpen, maxX_ = kOpen, maxY_ = kOpen, minY_ = -kOpen;
  float displayValue_ = 3.0f;
};

struct ZoneBox {
  const AnchorNode* node = nullptr;
  std::string nodeName;
  float maxX = 3.4028235e38f, maxY = 3.4028235e38f;
  float minX = -3.4028235e38f, minY = -3.4028235e38f;
};

// Kind 7: a seconds countdown that runs while a box holds its node or no listed move runs.
class ZoneTimerCondition : public MoveFilterModifier, public FightConditionEntry {
 public:
  ZoneTimerCondition(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  void Reset() override;
  void OnRoundStart(const FightTickState& state) override;
  bool OnFightEvent(const FightResultRecord& record) override;
  bool OnSideEvent(const FightSideRecord& record);

  bool HasLabel() const { return hasLabel_; }
  const std::string& GetLabel() const { return label_; }
  float GetLabelValue() const { return labelValue_; }
  int GetRemainingSeconds() const { return remaining_; }
  int GetFullSeconds() const { return full_; }
  bool IsChanged() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  const std::vector<ZoneBox>& GetBoxes() const { return boxes_; }

 private:
  bool AnyNodeInside() const;

  std::vector<ZoneBox> boxes_;
  bool hasLabel_ = false;
  std::string label_;
  float labelValue_ = 0.0f;
  bool changed_ = true;
  bool moveMatches_ = false;
  bool resetDone_ = false;
  int remaining_ = 0;
  int full_ = 0;
  float ticks_ = 0.0f;
  float duration_ = 0.0f;
  float xOffset_ = 0.0f;
  int divisor_ = 1;
};

// Kind 12: asked at round start whether the side's fighter carries a move flag.
class MoveFlagCondition : public SidedFightModifier, public FightConditionEntry {
 public:
  MoveFlagCondition(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  void OnRoundStart(const FightTickState& state) override;
  bool OnFightEvent(const FightResultRecord&) override { return false; }
  // The round start's answer.
  bool IsSet() const { return set_; }
  int GetFlag() const { return flag_; }

 private:
  int flag_ = 0;
  bool set_ = false;
};

// Kind 18: hits counted per side up to a target or compared at the end of the round. The
// tracker shows both counts whenever they change and takes the condition as the round's result
// once it is done.
class HitCountCondition : public SidedFightModifier, public FightConditionEntry, public TrackedEntryValues {
 public:
  HitCountCondition(pugi::xml_node element, int side = 3);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  void Reset() override;
  // The counts start again with every round.
  void OnTrackerReset() override { Reset(); }
  bool OnFightEvent(const FightResultRecord& record) override;
  int GetWinnerSide() const override;
  bool AcceptsHeadFlag(bool head) const;

  int GetRule() const { return rule_; }
  int GetTarget() const { return target_; }
  int GetPlayerCount() const { return playerCount_; }
  int GetOpponentCount() const { return opponentCount_; }
  int GetSecondCount() const { return secondCount_; }
  bool IsDone() const { return done_; }

  // What the tracker hands the presentation: rule and target at the round set-up, the two
  // counts when they change, and whether the round is decided.
  int32_t PanelSetupA() const override { return rule_; }
  int32_t PanelSetupB() const override { return target_; }
  int32_t PanelValueA() const override { return playerCount_; }
  int32_t PanelValueB() const override { return opponentCount_; }
  bool Decides() const override { return done_; }

 private:
  struct Filter {
    bool set = false;
    bool wanted = false;
  };
  bool CountSide(const FightSideRecord& counted, const FightSideRecord& other, int& count);

  int rule_ = 0;
  int secondCount_ = 0;
  int playerCount_ = 0;
  int opponentCount_ = 0;
  int target_ = 0;
  bool done_ = false;
  Filter block_, critical_, staggered_;
  int hitZone_ = 2;
};

// A value of the side reaching a threshold, heard on one event; the side never loses by it.
class SideThresholdCondition : public SidedFightModifier, public FightConditionEntry {
 public:
  int GetThreshold() const { return threshold_; }

 protected:
  using SidedFightModifier::SidedFightModifier;
  // After the element is read: what every such condition listens to.
  void Listen(int event);

  int threshold_ = 0;
};

// Kinds 26 and 27: the side's control kind (event 8) or counter value (event 11) reaching a
// threshold.
class ControlModeCondition : public SideThresholdCondition {
 public:
  ControlModeCondition(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  bool OnFightEvent(const FightResultRecord& record) override;
};

class CounterLevelCondition : public SideThresholdCondition {
 public:
  CounterLevelCondition(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  bool OnFightEvent(const FightResultRecord& record) override;
};

// Kind 14: the side's hit amount (event 6) scaled by a factor.
class ScaledEventValueDef : public SidedFightModifier,
                            public FightConditionEntry,
                            public TrackedEntryValues {
 public:
  ScaledEventValueDef(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  bool OnFightEvent(const FightResultRecord& record) override;
  // For event 6: value := amount x factor, true when it is not 0; other events keep the value.
  bool OnSideEvent(const FightSideRecord& record);
  float GetValue() const { return value_; }
  float GetFactor() const { return factor_; }
  // The tracker's health change when the entry fires.
  float Amount() const override { return value_; }

 private:
  float factor_ = 0.0f;
  float value_ = 0.0f;
};

}  // namespace riposte
