#pragma once
// A column of short hit messages at one side's screen edge: first hit, head hit, critical,
// combo length, a value and knockdown. Messages slide in, stay a number of fight ticks and
// slide out; each decoration is also counted into the side's statistics. Side 0 stands at
// the left edge, side 1 is mirrored to the right edge.
#include <cstdint>
#include <memory>
#include <vector>

#include "fight/controller/fight_hosts.h"
#include "foundation/event_behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/color.h"
#include "platform/engine/vector2.h"
#include "ui/text/label_alias.h"
#include "ui/images/resolution_image.h"

namespace riposte {

// Message kinds.
enum HitMessageKind : int32_t {
  kHitFirst = 0,
  kHitHead = 1,
  kHitCritical = 2,
  kHitCombo = 3,
  kHitValue = 4,
  kHitKnockdown = 5,
};

// The combo report of the stack's key-0 event: state 0 a new combo message, 1 an updated one,
// 2 the combo ended.
struct ComboReport {
  int32_t length = 0;
  int32_t state = 0;
};

// One message: an icon for its kind and, for combos and values, a number.
class HitMessageItem : public engine::MonoBehaviour {
 public:
  engine::Color highlightColour{254.0f / 255.0f, 253.0f / 255.0f, 131.0f / 255.0f, 1.0f};
  int32_t highlightFontSize = 120;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> numberLabel;
  engine::Ref<LabelAlias> captionLabel;  // the kind's words on its plate
  engine::Ref<engine::GameObject> highlight;

  void Setup(int32_t kind, int32_t side);
  void SetCount(int32_t n);
  // The badge's size from its icon and its number.
  void Resize();
  int32_t GetKind() const { return kind_; }
  void SetKind(int32_t kind) { kind_ = kind; }
  int32_t GetSide() const { return side_; }
  void SetSide(int32_t side) { side_ = side; }
  float GetHeight() const;
  float GetWidth() const;
  float GetPivotY() const;

 private:
  int32_t kind_ = 0;
  int32_t side_ = 0;
};
using HitFeedBadge = HitMessageItem;

class HitMessageStack : public EventBehaviour {
 public:
  static constexpr float kSlideStep = 30.0f;
  static constexpr float kGap = 40.0f;

  struct Entry {
    engine::Ref<HitMessageItem> item;
    int32_t remainingTicks = 0;
    bool arrived = false;
    bool sticky = false;
    int32_t kind = 3;
  };

  HitMessageStack();

  engine::Ref<engine::GameObject> itemTemplate;

  // Takes the side (0 or 1), mirrors the stack for side 1 and reads the combo's hold time.
  void SetSide(int32_t side);
  int32_t GetSide() const { return side_; }
  // Time on screen of a kind in fight ticks.
  static int32_t GetDuration(int32_t kind, int32_t extraTicks);

  void ShowFirstHit();
  void ShowHead();
  void ShowCritical();
  void ShowKnockdown();
  void ShowCombo(int32_t count, int32_t extraTicks);
  void ShowValue(int32_t value);
  void TrackLevel(int32_t level, const std::string& levelName);
  HitMessageStack& CountRoundWon();
  void CountExtra();
  void ResetCombo() { comboCount_ = 0; }
  void SetHoldOthers(bool hold) { holdOthers_ = hold; }
  bool GetHoldOthers() const { return holdOthers_; }
  void Clear();
  // Once per fight tick: moves, counts down and removes entries, then ends a paused combo.
  void Tick();

  engine::Ref<HitMessageItem> CreateItem(int32_t kind);
  Entry* Place(const engine::Ref<HitMessageItem>& item);

  const SideStatisticsPtr& GetStatistics() const { return statistics_; }
  void SetStatistics(SideStatisticsPtr record) {
    if (record) statistics_ = std::move(record);
  }
  const std::vector<Entry>& GetEntries() const { return entries_; }
  int32_t GetComboCount() const { return comboCount_; }
  int32_t GetComboHoldTicks() const { return comboHoldTicks_; }
  float GetHiddenX() const { return hiddenX_; }
  float GetShownX() const { return shownX_; }

 private:
  void ShowDecoration(int32_t kind);
  Entry* FindKind(int32_t kind);
  // Moves the item toward (tx, ty) by at most step per axis (tx mirrored on side 1); true on
  // the target.
  bool MoveTowards(HitMessageItem& item, float tx, float ty, float step) const;

  SideStatisticsPtr statistics_;
  float hiddenX_ = 600.0f;
  float shownX_ = 245.0f;
  engine::Vector2 itemPivot_{1.0f, 0.5f};
  engine::Vector2 itemAnchor_{1.0f, 0.5f};
  engine::Vector2 startPosition_{0.0f, -40.0f};
  std::vector<Entry> entries_;
  bool holdOthers_ = false;
  int32_t comboTicks_ = 0;
  int32_t comboHoldTicks_ = 0;
  int32_t comboCount_ = 0;
  int32_t value_ = 0;
  int32_t side_ = 0;
};
using HitFeed = HitMessageStack;

}  // namespace riposte
