#pragma once
// The animated rows of the result panels. Each row enters with a short intro (its title slides
// home, or its counters appear at zero) and then counts its amounts up with a tween; a panel
// drives its rows through one protocol and learns from each row's Finished event that the
// current phase has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fight_view/icon_views.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/vector2.h"
#include "platform/tween/tween.h"
#include "ui/text/label_alias.h"
#include "ui/text/text_ex.h"

namespace riposte {

// Decimal text with digit groups of three and the rows' group separator.
std::string FormatRowAmount(int64_t value);
// The alias' translation and the suffix between brackets, through the rows' title format.
std::string FormatRowTitle(const std::string& alias, const std::string& suffix);

class ResultRow : public engine::MonoBehaviour {
 public:
  using Listener = engine::Delegate<void()>;
  // The first call after set-up plays the intro, every later call the count.
  virtual void Play() = 0;
  // Stops every tween and shows the final state at once.
  virtual void Complete() = 0;
  void AddFinishedListener(const Listener& listener) { Finished.Add(listener); }
  void RemoveFinishedListener(const Listener& listener) { Finished.Remove(listener); }
  engine::Event<> Finished;

  void OnDestroy() override;

 protected:
  // Stops this row's sequences (each kind lists its own).
  virtual void StopAll() {}
  using SequencePtr = std::shared_ptr<engine::tween::Sequence>;
  static void Stop(SequencePtr& sequence);
  // A sequence that calls back on this row while it lives.
  SequencePtr NewSequence();
  void RaiseFinished() { Finished.Invoke(); }
  // The first play after set-up: the title slides home, then `reveal` shows the values and the row
  // finishes. False when the intro has already played.
  bool PlayIntro(bool& pending, SequencePtr& intro, const engine::Ref<LabelAlias>& title, bool titleMoved,
                 engine::Vector2 home, float duration, std::function<void()> reveal);
  // Counts `current` up to `target` over the duration, writing each step's text into the view.
  void AddCount(engine::tween::Sequence& sequence, bool join, int64_t* current, int64_t target,
                engine::Ref<IconTextView> view, float duration);
  // The same, each step handed to `write` while the row lives.
  void AddCount(engine::tween::Sequence& sequence, bool join, int64_t* current, int64_t target,
                std::function<void()> write, float duration);
  // The title shows the alias (with the suffix when given), remembers its home and goes to start.
  // False (and nothing moved) without a title or with an empty alias.
  static bool SetupTitle(const engine::Ref<LabelAlias>& title, const std::string& alias,
                         const std::optional<std::string>& suffix, engine::Vector2 start,
                         engine::Vector2& home);
  static void PlaceTitle(const engine::Ref<LabelAlias>& title, engine::Vector2 at);
  static void ShowAmount(const engine::Ref<IconTextView>& view, int64_t amount, bool shown);
};

// Two counters without a title.
class CounterRow : public ResultRow {
 public:
  engine::Ref<IconTextView> counterA;
  engine::Ref<IconTextView> counterB;
  float countDuration = 0.8f;

  void Setup(int64_t targetA, int64_t targetB);
  void Play() override;
  void Complete() override;
  int64_t GetCurrentA() const { return currentA_; }
  int64_t GetCurrentB() const { return currentB_; }
  bool IsIntroPending() const { return introPending_; }

 private:
  void StopAll() override { Stop(sequence_); }
  SequencePtr sequence_;
  int64_t targetA_ = 0, currentA_ = 0, targetB_ = 0, currentB_ = 0;
  bool introPending_ = false;
};
using StatsRowView = ResultRow;

// A title that slides in, then one number counting up to its value.
class CountUpRow : public ResultRow {
 public:
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<TextEx> numberLabel;
  engine::Vector2 titleStart{-600.0f, 0.0f};
  float titleDuration = 0.25f;
  float countDuration = 0.8f;

  void Setup(const std::string& alias, int64_t target, const std::optional<engine::Color>& color = std::nullopt);
  void Play() override;
  // Stops both tweens where they are (no Finished) and shows the final value.
  void Complete() override;
  void ShowNumber();
  void add_Finished(const Listener& listener) { AddFinishedListener(listener); }
  void remove_Finished(const Listener& listener) { RemoveFinishedListener(listener); }
  int64_t GetCurrent() const { return currentValue_; }
  int64_t GetTarget() const { return targetValue_; }
  bool IsTitlePending() const { return titlePending_; }
  engine::Vector2 GetTitleHome() const { return titleHome_; }

 private:
  void StopAll() override { Stop(titleTween_), Stop(countTween_); }
  void WriteNumber();
  engine::Vector2 titleHome_{};
  bool titleMoved_ = false;
  int64_t targetValue_ = 0, currentValue_ = 0;
  bool titlePending_ = false;
  SequencePtr titleTween_;
  SequencePtr countTween_;
};

// A title, an amount and a bonus amount.
class BonusRow : public ResultRow {
 public:
  engine::Ref<LabelAlias> title;
  engine::Ref<IconTextView> amountView;
  engine::Ref<IconTextView> bonusView;
  engine::Vector2 titleStart{-600.0f, 0.0f};
  float slideDuration = 0.25f;
  float countDuration = 0.8f;

  // No suffix: the alias alone; a suffix (also an empty one) goes through the title format.
  void Setup(const std::string& alias, int64_t amount, int64_t bonus, const std::optional<std::string>& suffix);
  void Play() override;
  void Complete() override;
  int64_t GetAmount() const { return amountCurrent_; }
  int64_t GetBonus() const { return bonusCurrent_; }
  engine::Vector2 GetTitleHome() const { return titleHome_; }

 private:
  void ShowViews();
  void StopAll() override { Stop(intro_), Stop(count_); }
  engine::Vector2 titleHome_{};
  bool titleMoved_ = false;
  int64_t amountTarget_ = 0, amountCurrent_ = 0, bonusTarget_ = 0, bonusCurrent_ = 0;
  bool introPending_ = false;
  SequencePtr intro_;
  SequencePtr count_;
};

// A title and a text value.
class TitleTextRow : public ResultRow {
 public:
  engine::Ref<LabelAlias> title;
  engine::Ref<LabelAlias> valueLabel;
  engine::Vector2 titleStart{-600.0f, 0.0f};
  float slideDuration = 0.25f;

  void Setup(const std::string& alias, const std::optional<std::string>& value,
             const std::optional<std::string>& suffix, const std::optional<engine::Color>& color = std::nullopt);
  void Play() override;
  void Complete() override;

 private:
  void StopAll() override { Stop(intro_); }
  engine::Vector2 titleHome_{};
  bool titleMoved_ = false;
  std::optional<std::string> value_;
  bool introPending_ = false;
  SequencePtr intro_;
};

// A title and one amount.
class ValueRow : public ResultRow {
 public:
  engine::Ref<LabelAlias> title;
  engine::Ref<IconTextView> valueView;
  engine::Vector2 titleStart{-600.0f, 0.0f};
  float slideDuration = 0.25f;
  float countDuration = 0.8f;

  void Setup(const std::string& alias, int64_t amount, const std::optional<engine::Color>& color = std::nullopt);
  void Play() override;
  void Complete() override;
  int64_t GetCurrent() const { return current_; }

 private:
  void StopAll() override { Stop(intro_), Stop(count_); }
  engine::Vector2 titleHome_{};
  bool titleMoved_ = false;
  int64_t target_ = 0, current_ = 0;
  bool introPending_ = false;
  SequencePtr intro_;
  SequencePtr count_;
};

}  // namespace riposte
