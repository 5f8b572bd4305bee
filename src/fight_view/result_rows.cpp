/*
 * Formats amounts and titles as text and animates five kinds of result row. Setup stores the
 * targets, sets counting rows to zero, hides the values and moves a usable title to its start
 * point. The first Play then runs the intro and the next one the count, and Finished is raised at
 * the end of each phase, so a panel can call Play again from its listener. Complete cuts this
 * short: it stops the sequences and writes the final state without raising Finished. Tween
 * callbacks hold a Ref to the row and check it before they touch its fields.
 */
#include "fight_view/result_rows.h"

#include <cstdint>

#include "fight_view/fight_end_host.h"
#include "fight_view/hud_names.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::tween::DOTween;

// Takes the raw component so that label and view types can share it; a null one is skipped, which
// spares callers a check for optional parts.
void ResultRowsSetActive(const engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

}  // namespace

// Digits are collected from the low end and then grouped from the left. For 1234567 there are
// seven digits, so a separator goes in where six and three digits remain: before the 2 and before
// the 5.
std::string FormatRowAmount(int64_t value) {
  // The magnitude as unsigned, so the most negative amount has its digits too.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits;
  // The body runs once even for zero, so an amount of 0 gives the digit "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10u));
    magnitude /= 10u;
  } while (magnitude != 0u);
  std::string text;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The check on i keeps a separator from standing in front of the first digit when the count of
    // digits is a multiple of three, as in 123456.
    if (i > 0 && (n - i) % 3 == 0) text += hn::kAmountGroupSeparator;
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

std::string FormatRowTitle(const std::string& alias, const std::string& suffix) {
  // An empty suffix encloses nothing: the row reads "Reward", not "Reward ()".
  if (suffix.empty()) return Localization::Get(alias);
  std::string text = hn::kRowTitleFormat;
  text = StringUtils::ReplaceAll(text, "{1}",
                                 std::string(hn::kRowTitleOpen) + suffix + hn::kRowTitleClose);
  // The translation goes in last, so a "{1}" that happens to be part of it stays as plain text
  // instead of being replaced by the suffix.
  text = StringUtils::ReplaceAll(text, "{0}", Localization::Get(alias));
  return text;
}

// --- the protocol ---

void ResultRow::OnDestroy() { StopAll(); }

// Takes the member by reference and empties it, whether or not the sequence was still active. A
// killed sequence no longer reaches its closing callback, so stopping a phase raises no Finished.
void ResultRow::Stop(SequencePtr& sequence) {
  if (sequence && sequence->IsActive()) sequence->Kill();
  sequence.reset();
}

ResultRow::SequencePtr ResultRow::NewSequence() { return DOTween::Sequence(); }

// The caller's flag picks the phase: it is cleared before the slide starts, so a Play that comes
// during the slide already returns false here and goes on to the count.
bool ResultRow::PlayIntro(bool& pending, SequencePtr& intro, const engine::Ref<LabelAlias>& title, bool titleMoved,
                          engine::Vector2 home, float duration, std::function<void()> reveal) {
  if (!pending) return false;
  pending = false;
  Stop(intro);
  intro = NewSequence();
  // Without a moved title the sequence holds just the callback, so the values are still revealed
  // and the phase still ends.
  if (title && titleMoved) {
    intro->Append(engine::tween::DOLocalMove(title->transform(), {home.x, home.y, 0.0f}, duration));
  }
  engine::Ref<ResultRow> self(this);
  // The row is checked before `reveal` runs, which is why the callers' lambdas use their own Ref
  // unchecked. Values are revealed before Finished is raised, so a listener that starts the count
  // finds them visible.
  intro->AppendCallback([self, reveal = std::move(reveal)]() {
    if (!self) return;
    reveal();
    self->RaiseFinished();
  });
  return true;
}

void ResultRow::AddCount(engine::tween::Sequence& sequence, bool join, int64_t* current, int64_t target,
                         engine::Ref<IconTextView> view, float duration) {
  // The view is held by a Ref, but `current` is a bare pointer into the row. It is read only after
  // the other overload has found the row alive.
  AddCount(sequence, join, current, target, [view, current]() {
    if (view) view->SetText(FormatRowAmount(*current));
  }, duration);
}

void ResultRow::AddCount(engine::tween::Sequence& sequence, bool join, int64_t* current, int64_t target,
                         std::function<void()> write, float duration) {
  // The start is read when the tween is built, not when it first runs, so the count goes on from
  // whatever value the row holds at this moment.
  const int64_t from = *current;
  engine::Ref<ResultRow> self(this);
  // The tween runs over a progress of 0 to 1: amounts beyond a float's exact range stay exact.
  auto progress = std::make_shared<float>(0.0f);
  auto tween = DOTween::To([progress]() { return *progress; },
                           [self, progress, current, from, target, write = std::move(write)](float p) {
                             *progress = p;
                             // `current` points at a field of the row, so this check has to come
                             // before the write through it.
                             if (!self) return;
                             // The span is taken in double, so the subtraction can't overflow as
                             // integers could. From 0 to 1000 a progress of 0.25 gives 250; at 1
                             // the target itself is stored, so no rounding is left in the final
                             // amount.
                             const double span = static_cast<double>(target) - static_cast<double>(from);
                             *current = p >= 1.0f ? target : from + static_cast<int64_t>(span * static_cast<double>(p));
                             write();
                           },
                           1.0f, duration);
  // Join runs the tween alongside the one added before it, Append after it. The first count of a
  // sequence is appended and a second one joined, so both amounts climb together.
  if (join) {
    sequence.Join(tween);
  } else {
    sequence.Append(tween);
  }
}

// The result is kept by the rows as titleMoved_: false means that `home` was not written, and
// neither PlayIntro nor Complete may then move the title to it.
bool ResultRow::SetupTitle(const engine::Ref<LabelAlias>& title, const std::string& alias,
                           const std::optional<std::string>& suffix, engine::Vector2 start, engine::Vector2& home) {
  if (!title || alias.empty()) return false;
  if (suffix) {
    title->SetText(FormatRowTitle(alias, *suffix));
  } else {
    title->SetAlias(alias);
  }
  // The home position must be read before PlaceTitle moves the title away, since it is the end
  // point of the slide.
  const engine::Vector3 at = title->transform()->localPosition();
  home = {at.x, at.y};
  PlaceTitle(title, start);
  return true;
}

void ResultRow::PlaceTitle(const engine::Ref<LabelAlias>& title, engine::Vector2 at) {
  if (title) title->transform()->set_localPosition({at.x, at.y, 0.0f});
}

// The text is written before the view is switched, so a view that appears already shows its new
// amount.
void ResultRow::ShowAmount(const engine::Ref<IconTextView>& view, int64_t amount, bool shown) {
  if (!view) return;
  view->SetText(FormatRowAmount(amount));
  view->gameObject()->SetActive(shown);
}

// --- CounterRow ---

void CounterRow::Setup(int64_t targetA, int64_t targetB) {
  introPending_ = true;
  targetA_ = targetA;
  targetB_ = targetB;
  currentA_ = 0;
  currentB_ = 0;
  // Just counterB carries the currency icon; counterA keeps the picture it has.
  if (counterB) counterB->SetImage(FightEndHost::Current().CurrencyIconName());
  ShowAmount(counterA, currentA_, false);
  ShowAmount(counterB, currentB_, false);
}

void CounterRow::Play() {
  // This intro has no tween: both counters appear at zero and Finished is raised inside this very
  // call, so a listener must be registered before Play.
  if (introPending_) {
    introPending_ = false;
    ShowAmount(counterA, currentA_, true);
    ShowAmount(counterB, currentB_, true);
    RaiseFinished();
    return;
  }
  // The count needs both views. With one missing the phase ends at once, so a panel waiting for
  // Finished isn't held up.
  if (!counterA || !counterB) {
    RaiseFinished();
    return;
  }
  Stop(sequence_);
  sequence_ = NewSequence();
  AddCount(*sequence_, false, &currentB_, targetB_, counterB, countDuration);
  AddCount(*sequence_, true, &currentA_, targetA_, counterA, countDuration);
  engine::Ref<CounterRow> self(this);
  sequence_->AppendCallback([self]() {
    if (self) self->RaiseFinished();
  });
}

void CounterRow::Complete() {
  Stop(sequence_);
  // The stored amount jumps to its target just for a counter that exists; for a missing one it
  // keeps its last value.
  if (counterA) currentA_ = targetA_;
  if (counterB) currentB_ = targetB_;
  ShowAmount(counterA, currentA_, true);
  ShowAmount(counterB, currentB_, true);
}

// --- CountUpRow ---

void CountUpRow::Setup(const std::string& alias, int64_t target, const std::optional<engine::Color>& color) {
  // An earlier count must stop before the fields are reset, or its next step would write an old
  // amount over the new zero.
  StopAll();
  targetValue_ = target;
  currentValue_ = 0;
  titlePending_ = true;
  titleMoved_ = SetupTitle(titleLabel, alias, std::nullopt, titleStart, titleHome_);
  if (numberLabel) {
    if (color) numberLabel->set_color(*color);
    WriteNumber();
    numberLabel->gameObject()->SetActive(false);
  }
}

void CountUpRow::WriteNumber() {
  if (numberLabel) numberLabel->SetText(FormatRowAmount(currentValue_));
}

void CountUpRow::ShowNumber() {
  ResultRowsSetActive(numberLabel.get(), true);
}

void CountUpRow::Play() {
  engine::Ref<CountUpRow> self(this);
  if (PlayIntro(titlePending_, titleTween_, titleLabel, titleMoved_, titleHome_, titleDuration,
                [self]() { self->ShowNumber(); })) return;
  if (!numberLabel) {
    RaiseFinished();
    return;
  }
  Stop(countTween_);
  countTween_ = NewSequence();
  // The lambda needs no check of its own, because AddCount calls it only while the row lives.
  AddCount(*countTween_, false, &currentValue_, targetValue_, [self]() { self->WriteNumber(); }, countDuration);
  countTween_->AppendCallback([self]() {
    if (self) self->RaiseFinished();
  });
}

void CountUpRow::Complete() {
  // Both sequences are stopped first, so that no later step overwrites the final position or
  // number set below.
  Stop(titleTween_);
  Stop(countTween_);
  if (titleLabel && titleMoved_) PlaceTitle(titleLabel, titleHome_);
  if (numberLabel) {
    numberLabel->gameObject()->SetActive(true);
    currentValue_ = targetValue_;
    WriteNumber();
  }
}

// --- BonusRow ---

void BonusRow::Setup(const std::string& alias, int64_t amount, int64_t bonus,
                     const std::optional<std::string>& suffix) {
  amountTarget_ = amount;
  bonusTarget_ = bonus;
  amountCurrent_ = 0;
  bonusCurrent_ = 0;
  introPending_ = true;
  titleMoved_ = SetupTitle(title, alias, suffix, titleStart, titleHome_);
  if (amountView) amountView->SetImage(FightEndHost::Current().CurrencyIconName());
  ShowAmount(amountView, amountCurrent_, false);
  ShowAmount(bonusView, bonusCurrent_, false);
}

// The amount gives way just to a bonus that stands alone: amount 0 with bonus 50 shows the bonus
// only, 100 with 50 shows both, and 0 with 0 shows the amount as a zero.
void BonusRow::ShowViews() {
  ResultRowsSetActive(amountView.get(), amountTarget_ > 0 || bonusTarget_ <= 0);
  ResultRowsSetActive(bonusView.get(), bonusTarget_ > 0);
}

void BonusRow::Play() {
  engine::Ref<BonusRow> self(this);
  if (PlayIntro(introPending_, intro_, title, titleMoved_, titleHome_, slideDuration,
                [self]() { self->ShowViews(); })) return;
  if (!amountView || !bonusView) {
    RaiseFinished();
    return;
  }
  Stop(count_);
  count_ = NewSequence();
  AddCount(*count_, false, &amountCurrent_, amountTarget_, amountView, countDuration);
  // A bonus of zero or less has a hidden view, so it gets no tween and its current value stays 0.
  if (bonusTarget_ > 0) AddCount(*count_, true, &bonusCurrent_, bonusTarget_, bonusView, countDuration);
  count_->AppendCallback([self]() {
    if (self) self->RaiseFinished();
  });
}

void BonusRow::Complete() {
  Stop(intro_);
  Stop(count_);
  if (titleMoved_) PlaceTitle(title, titleHome_);
  // The same rule as in ShowViews, so a completed row shows the same views as one that was played
  // through.
  if (amountTarget_ > 0 || bonusTarget_ <= 0) {
    amountCurrent_ = amountTarget_;
    ShowAmount(amountView, amountCurrent_, true);
  }
  if (bonusTarget_ > 0) {
    bonusCurrent_ = bonusTarget_;
    ShowAmount(bonusView, bonusCurrent_, true);
  }
}

// --- TitleTextRow ---

void TitleTextRow::Setup(const std::string& alias, const std::optional<std::string>& value,
                         const std::optional<std::string>& suffix, const std::optional<engine::Color>& color) {
  introPending_ = true;
  value_ = value;
  titleMoved_ = SetupTitle(title, alias, suffix, titleStart, titleHome_);
  if (valueLabel) {
    // The text is written here but stays hidden until the intro's reveal; a missing value becomes
    // an empty text.
    valueLabel->SetText(value.value_or(""));
    if (color) valueLabel->set_color(*color);
    valueLabel->gameObject()->SetActive(false);
  }
}

void TitleTextRow::Play() {
  engine::Ref<TitleTextRow> self(this);
  if (PlayIntro(introPending_, intro_, title, titleMoved_, titleHome_, slideDuration,
                [self]() { ResultRowsSetActive(self->valueLabel.get(), true); }))
    return;
  // Without a value label the count phase still ends, so a panel waiting for it goes on.
  if (valueLabel) valueLabel->SetText(value_.value_or(""));
  // There is nothing to count, so the second phase ends inside the call that starts it.
  RaiseFinished();
}

void TitleTextRow::Complete() {
  Stop(intro_);
  if (titleMoved_) PlaceTitle(title, titleHome_);
  // A row set up without a value leaves its label as it is, where the intro would reveal it empty.
  if (value_ && valueLabel) {
    valueLabel->SetText(*value_);
    valueLabel->gameObject()->SetActive(true);
  }
}

// --- ValueRow ---

void ValueRow::Setup(const std::string& alias, int64_t amount, const std::optional<engine::Color>& color) {
  target_ = amount;
  current_ = 0;
  introPending_ = true;
  titleMoved_ = SetupTitle(title, alias, std::nullopt, titleStart, titleHome_);
  if (valueView) {
    if (color) valueView->SetColor(*color);
    ShowAmount(valueView, current_, false);
  }
}

void ValueRow::Play() {
  engine::Ref<ValueRow> self(this);
  // The reveal shows the view with the zero that Setup wrote, and the next Play counts up from
  // there.
  if (PlayIntro(introPending_, intro_, title, titleMoved_, titleHome_, slideDuration,
                [self]() { ResultRowsSetActive(self->valueView.get(), true); }))
    return;
  if (!valueView) {
    RaiseFinished();
    return;
  }
  Stop(count_);
  count_ = NewSequence();
  AddCount(*count_, false, &current_, target_, valueView, countDuration);
  count_->AppendCallback([self]() {
    if (self) self->RaiseFinished();
  });
}

void ValueRow::Complete() {
  Stop(intro_);
  Stop(count_);
  if (titleMoved_) PlaceTitle(title, titleHome_);
  // The amount is set even without a view, so GetCurrent gives the target after Complete.
  current_ = target_;
  ShowAmount(valueView, current_, true);
}

}  // namespace riposte
