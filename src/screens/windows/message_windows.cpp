/*
 * Opens four small dialogs from records passed as std::any, fills in their texts and reports the
 * pressed button to the record's callback. Each OpenFromArgs checks its record through Expect,
 * stores the data, registers the callback with Listen and calls Open as its last step, so the
 * fields the overrides read are set by then. bodyText and bodyIsAlias carry the body to
 * RefreshContent, which hands it to the label as an alias or as finished text. The purchase window
 * composes its own body there and also fits the panel's height to it.
 */
#include "screens/windows/message_windows.h"

#include <algorithm>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/text/localization.h"

namespace riposte {

namespace {

// Pads to two places: 5 gives "05" and 42 gives "42". The callers pass the minutes and seconds
// from Split, which lie in 0 to 59 for a duration that is not negative.
std::string TwoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + engine::FormatInt(v); }

constexpr const char* kLineSeparator = "\n";

}  // namespace

// --- shared ---

void MessageWindowBase::Listen(std::function<void(const WindowResult&)> callback) {
  // Calling an empty std::function throws, so a record without a callback adds no handler.
  if (!callback) return;
  AddHandler(kResultEvent, Callback(this, [callback = std::move(callback)](WindowResult result) { callback(result); }));
}

void MessageWindowBase::RefreshContent() {
  if (!bodyLabel) return;
  if (bodyIsAlias) {
    bodyLabel->SetAlias(bodyText);
  } else {
    bodyLabel->SetText(bodyText);
  }
}

void MessageWindowBase::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  // Comes after the base step, so this size stands whatever size that step left.
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

std::string MessageWindowBase::DumpState() const {
  std::string out = WindowBase::DumpState();
  // Reads the label and not bodyText, which may hold only an alias.
  if (bodyLabel) out += " body=\"" + bodyLabel->GetText() + "\"";
  return out;
}

// --- notice (2) ---

void NoticeWindow::OpenFromArgs(const std::any& any) {
  const auto* record = Expect<NoticeArgs>(any, kTypeName);
  if (!record) return;
  args = *record;
  bodyText = args.body;
  // The record's callback hears the result once, when the window closes.
  Listen(args.onClose);
  Open(args.title, kConfirmAlias, kCancelCaption, 3);
}

// Both buttons get the same args.value as their tag, so the tag does not tell which one was
// pressed. args has to be filled before this runs, which is why OpenFromArgs stores the record
// before it calls Open.
void NoticeWindow::SetButtonMode(int mode) {
  WindowBase::SetButtonMode(mode);
  for (const auto& button : {firstButton, secondButton}) {
    if (button) button->tag = args.value;
  }
}

// --- item effects (5) ---

std::string ItemEffectsWindow::BuildBody(const ItemEffectsRecord& effects, const std::string& kindLine) {
  std::string body;
  if (!kindLine.empty()) body += Localization::Get(kindLine);
  std::string entries;
  // Starts one past the last index, a value no entry has; the first loop then moves it to the last
  // entry with an amount above 0. Amounts 5, 0, 3, 0 give 2, so only entry 0 is followed by a
  // separator.
  std::size_t last = effects.entries.size();
  for (std::size_t i = 0; i < effects.entries.size(); ++i) {
    if (effects.entries[i].amount > 0) last = i;
  }
  for (std::size_t i = 0; i < effects.entries.size(); ++i) {
    const auto& entry = effects.entries[i];
    if (entry.amount <= 0) continue;
    entries += entry.name + " +" + engine::FormatInt(entry.amount);
    // No separator after the last shown entry, even when entries of amount 0 follow.
    if (i != last) entries += Localization::Get(kEntrySeparator);
  }
  if (!entries.empty()) body += (body.empty() ? "" : kLineSeparator) + entries;
  if (effects.durationSeconds > 0) {
    // The hours flag is set from 3600 seconds up: 3599 goes without it, 3600 with it.
    const bool hours = effects.durationSeconds >= 3600;
    body += (body.empty() ? "" : kLineSeparator) +
            Localization::FormatDuration(effects.durationSeconds, true, true, hours, false, ":", true, true, false,
                                         false, "", "", "", "");
  }
  return body;
}

void ItemEffectsWindow::OpenFromArgs(const std::any& any) {
  const auto* record = Expect<ItemEffectsArgs>(any, kTypeName);
  if (!record) return;
  args = *record;
  Listen(args.callback);
  // A kind outside 0 to 3 falls back to 0, which keeps the index inside kKindLines and adds no
  // kind line. Kind 7 therefore shows the first title, while 1 to 3 share the second.
  const int kind = args.kind >= 0 && args.kind <= 3 ? args.kind : 0;
  bodyText = BuildBody(args.effects, kKindLines[kind]);
  // BuildBody has already translated its parts, so the label must take the text as it is and not
  // look it up.
  bodyIsAlias = false;
  Open(kTitles[kind == 0 ? 0 : 1], kConfirmAlias, kCancelCaption, 3);
}

// --- kind message (6) ---

std::string KindMessageWindow::TimedCountText(const TimedCountRecord& record) {
  const std::string separator = Localization::Get(ItemEffectsWindow::kEntrySeparator);
  return Localization::Get(kTimedParts[0]) + " " + Localization::Get(kTimedParts[1]) + separator +
         Localization::FormatDuration(record.durationSeconds, true, true, true, false, ":", true, true, false, false,
                                      "", "", "", "") +
         " " + Localization::Get(kTimedParts[2]) + " " + engine::FormatInt(record.count) + separator +
         Localization::Get(kTimedParts[3]);
}

void KindMessageWindow::OpenFromArgs(const std::any& any) {
  const auto* record = Expect<KindMessageArgs>(any, kTypeName);
  if (!record) return;
  Listen(record->callback);
  kind = record->kind;
  data = record->data;
  int mode = 3;
  std::string titleAlias;
  if (kind == 0 || kind == 1) {
    titleAlias = kTitles[kind];
    bodyText = kBodies[kind];
  } else if (kind == 2) {
    titleAlias = kTitles[2];
    // The pointer form of any_cast gives null for an empty any or another type instead of
    // throwing, so the timed text is built only from a matching record.
    if (const auto* timed = std::any_cast<TimedCountRecord>(&data)) {
      bodyText = TimedCountText(*timed);
      bodyIsAlias = false;
    }
  } else {
    // Kinds other than 0, 1 and 2 get a title of their own and button mode 1 in place of 3.
    titleAlias = kTitles[3];
    mode = 1;
  }
  Open(titleAlias, kFirstCaption, kSecondCaption, mode);
}

// --- purchase confirmation (3) ---

PurchaseConfirmWindow::Parts PurchaseConfirmWindow::Split(std::int64_t seconds) {
  // Whole days count into the hours: a day and an hour is 25 hours, not one.
  return {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
}

std::string PurchaseConfirmWindow::DurationText(std::int64_t seconds) {
  const Parts p = Split(seconds);
  // The hours are dropped when there are none: 125 seconds give "02:05", while 90061 give
  // "25:01:01".
  if (p.hours <= 0) return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
  return engine::FormatInt(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

void PurchaseConfirmWindow::OpenFromArgs(const std::any& any) {
  const auto* record = Expect<PurchaseConfirmArgs>(any, kTypeName);
  if (!record) return;
  args = *record;
  Listen(args.callback);
  const bool timed = args.durationSeconds > 0;
  std::string caption = kConfirmCaption;
  std::string titleAlias;
  // The order of the tests decides: variant 1 wins even with a duration, and a duration wins over
  // variant 0. Variant 0 with 60 seconds thus takes the texts ending in 2.
  if (args.variant == 1) {
    caption = "purchase_confirm_caption_1";
    titleAlias = "purchase_confirm_title_1";
    bodyText = "purchase_confirm_body_1";
  } else if (timed) {
    caption = "purchase_confirm_caption_2";
    titleAlias = "purchase_confirm_title_2";
    bodyText = "purchase_confirm_body_2";
  } else if (args.variant == 0) {
    caption = KindMessageWindow::kFirstCaption;
    titleAlias = "purchase_confirm_title_0";
    bodyText = "purchase_confirm_body_0";
  }
  Open(titleAlias, caption, kCancelCaption, 3);
}

void PurchaseConfirmWindow::RefreshContent() {
  if (!bodyLabel) return;
  static constexpr const char* kPriceKinds[] = {"purchase_confirm_coins", "purchase_confirm_gems", "",
                                                "purchase_confirm_item"};
  std::string kindText;
  // Only 0, 1 and 3 may index the table; any other price kind leaves the word after the amount
  // empty and never reads outside the array.
  if (args.priceKind == 0 || args.priceKind == 1 || args.priceKind == 3) {
    kindText = Localization::Get(kPriceKinds[args.priceKind]);
  }
  const std::string price = Localization::Get("purchase_confirm_price", {engine::FormatInt(args.amount), kindText});
  std::string text = (bodyText.empty() ? std::string() : Localization::Get(bodyText)) + kLineSeparator + price;
  if (args.durationSeconds > 0) {
    text += kLineSeparator + Localization::Get(args.variant != 0 ? "purchase_confirm_duration_1"
                                                                 : "purchase_confirm_duration_0",
                                               {DurationText(args.durationSeconds)});
  }
  bodyLabel->SetText(text);
}

void PurchaseConfirmWindow::FitBody() {
  MessageWindowBase::FitBody();
  // The margin is added on both sides of the centre: the smallest half height, 152, gives 2 * (152
  // + 115) = 534, and kHeight caps the result.
  const float height = std::min(2.0f * (GetPanelHalfHeight() + kPanelMargin), window_prefab::kHeight);
  window_prefab::FitHeight(*gameObject(), height);
}

float PurchaseConfirmWindow::GetPanelHalfHeight() const {
  auto rect = GetBodyRect();
  if (!rect) return kMinHalfHeight;
  // Half the text's height plus 60, held within limits: a text 300 high gives 210, one 100 high
  // gives 110 and is raised to 152. std::clamp needs its lower bound not above its upper one, so
  // window_prefab::kHeight must stay at 534 or more.
  return std::clamp(rect->rect().height * 0.5f + 60.0f, kMinHalfHeight, window_prefab::kHeight / 2.0f - kPanelMargin);
}

void NoticeWindow::RegisterPrefab() { window_prefab::Register<NoticeWindow>(kTypeName); }
void ItemEffectsWindow::RegisterPrefab() { window_prefab::Register<ItemEffectsWindow>(kTypeName); }
void KindMessageWindow::RegisterPrefab() { window_prefab::Register<KindMessageWindow>(kTypeName); }
void PurchaseConfirmWindow::RegisterPrefab() { window_prefab::Register<PurchaseConfirmWindow>(kTypeName); }

void RegisterMessageWindows() {
  NoticeWindow::RegisterPrefab();
  PurchaseConfirmWindow::RegisterPrefab();
  ItemEffectsWindow::RegisterPrefab();
  KindMessageWindow::RegisterPrefab();
}

}  // namespace riposte
