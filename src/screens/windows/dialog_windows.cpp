/*
 * Builds and drives a paged dialog and a choice dialog derived from it, and registers prefabs for
 * these and two name-entry windows. OpenFromArgs copies a typed record into the window's fields
 * and then calls Open; content is later laid out either a page at a time from entries or, in list
 * mode, as a stack of rows. Next clicks, a countdown and expired live values end in
 * CloseWithResult, which unsubscribes before the base class closes. The choice dialog overrides
 * single steps of this path and, on the last page, puts its choices in place of the paging
 * buttons. Layout reads back measured sizes, so text is set first, then boxes, then the button
 * row.
 */
#include "screens/windows/dialog_windows.h"

#include <algorithm>

#include "content/config/tier_table.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/style_settings.h"
#include "ui/text/localization.h"
#include "ui/ui_palette.h"
#include "ui/windows/nickname_window.h"

namespace riposte {

namespace {

// An empty reference gives an empty result, and so does an object without a RectTransform, so the
// helpers below can be handed optional parts of a prefab.
engine::Ref<engine::RectTransform> DialogWindowsRectOf(const engine::Ref<engine::Component>& c) {
  return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// A missing part measures 0 by 0 and so drops out of layout sums. This reads the computed rect
// while SetSize writes sizeDelta; the two are the same number only for a box whose anchors do not
// stretch.
engine::Vector2 SizeOf(const engine::Ref<engine::Component>& c) {
  auto rect = DialogWindowsRectOf(c);
  return rect ? engine::Vector2(rect->rect().width, rect->rect().height) : engine::Vector2(0.0f, 0.0f);
}

void SetSize(const engine::Ref<engine::Component>& c, engine::Vector2 size) {
  if (auto rect = DialogWindowsRectOf(c)) rect->set_sizeDelta(size);
}

// Writes x and y and keeps z. Positions are local to the parent, so two of them can be compared
// only between objects in the same parent space.
void SetXY(const engine::Ref<engine::Component>& c, float x, float y) {
  if (!c) return;
  auto t = c->transform();
  engine::Vector3 p = t->localPosition();
  p.x = x;
  p.y = y;
  t->set_localPosition(p);
}

void SetY(const engine::Ref<engine::Component>& c, float y) {
  if (!c) return;
  SetXY(c, c->transform()->localPosition().x, y);
}

float XOf(const engine::Ref<engine::Component>& c) { return c ? c->transform()->localPosition().x : 0.0f; }
float YOf(const engine::Ref<engine::Component>& c) { return c ? c->transform()->localPosition().y : 0.0f; }

// Asks for the object's own active flag, not its parents': a button under a hidden parent still
// counts as shown. An empty reference counts as hidden, which lets the layout code skip it without
// a check of its own.
bool Shown(const engine::Ref<engine::Component>& c) { return c && c->gameObject()->activeSelf(); }
void SetShown(const engine::Ref<engine::Component>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

// A text whose box grows with it: as tall as its lines, and a live value as wide as its text too,
// so no letter stands outside its box.
void GrowToText(const engine::Ref<engine::Text>& text, bool width) {
  // The height only grows: a 420 high box with 300 of text stays 420, and with 600 of text becomes
  // 600. Without the width flag the current width is kept, and that width decides how the text
  // wraps.
  if (!text) return;
  const engine::Vector2 size = SizeOf(text);
  SetSize(text, {width ? text->preferredWidth() : size.x, std::max(size.y, text->preferredHeight())});
}

// Used for rows in list mode. The paged body label is set to kFontSize whatever the entry asks
// for.
int FontSizeOf(const DisplayItem& entry) { return entry.intValue <= 0 ? PagedDialogWindow::kFontSize : entry.intValue; }

// The pointer form of any_cast gives null instead of throwing, so an empty extra or one of another
// type simply means that the entry has no live value. The stored type must be exactly this
// shared_ptr.
std::shared_ptr<AttachedTextEntry> LiveValueOf(const DisplayItem& entry) {
  if (const auto* value = std::any_cast<std::shared_ptr<AttachedTextEntry>>(&entry.extra)) return *value;
  return nullptr;
}

using ClickHandler = EventMap<int>::Callback;

// Takes off both handlers before adding one, so binding again on a later refresh does not stack up
// a second call per click. Passing the same handler twice means bind it once. Handlers other than
// these two stay on the button.
void Rebind(const engine::Ref<WindowButton>& button, const ClickHandler& remove, const ClickHandler& add) {
  if (!button) return;
  button->handlers().RemoveHandler(WindowButton::kClicked, remove);
  button->handlers().RemoveHandler(WindowButton::kClicked, add);
  button->handlers().AddHandler(WindowButton::kClicked, add);
}

}  // namespace

// --- paged dialog (7) ---

bool PagedDialogWindow::BeginOpen(bool hasRecord, const char* typeName,
                                  const std::function<void(const WindowResult&)>& callback) {
  // The opening steps shared by both dialogs. A false return tells the caller that the window is
  // already closing and that there is no record to read.
  livePairs_.clear();
  if (!hasRecord) {
    Log::ErrorFormat("{0} opened without its record; closed", typeName);
    // The window is opened with plain captions and then closed with 0. openedWithRecord_ has not
    // been set on this path, so RefreshContent has nothing to lay out.
    Open("", kConfirmCaption, kCancelCaption, 0);
    CloseWithResult(0);
    return false;
  }
  openedWithRecord_ = true;
  // The lambda holds its own copy of the callback, because the reference points into the caller's
  // arguments and may be gone by the time the result arrives.
  if (callback) AddHandler(kResultEvent, Callback(this, [callback](WindowResult r) { callback(r); }));
  if (auto hub = EventHub::Instance()) {
    // ticking_ records that the listener was really added; Unsubscribe goes by it.
    hub->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &PagedDialogWindow::OnTick));
    ticking_ = true;
  }
  return true;
}

void PagedDialogWindow::OpenFromArgs(const std::any& any) {
  // A record of any other type gives null here and takes the failure path in BeginOpen.
  const auto* record = std::any_cast<PagedDialogArgs>(&any);
  if (!BeginOpen(record != nullptr, kTypeName, record ? record->callback : nullptr)) return;
  // The fields are copied because the record lives in the caller's any, and filled before Open so
  // that whatever Open sets off finds them in place.
  pictureSpec = record->pictureSpec;
  entries = record->entries;
  // Kept apart from firstCaption, which SetPageCaption overwrites with the caption of the page on
  // show; the last page takes this one back.
  finalCaption = record->caption1;
  firstButtonStyle = record->firstStyle;
  secondButtonStyle = record->secondStyle;
  twoButtons = record->twoButtons;
  pictureShown = record->pictureShown;
  listMode = record->listMode;
  Open(record->title, record->caption1, record->caption2, 0);
}

// Content whose time is already up closes the window while it is being laid out. The check keeps a
// closing window from getting a language listener after CloseWithResult has taken it off.
void PagedDialogWindow::Refresh() {
  WindowBase::Refresh();
  if (Closing()) return;
  Relayout();
  // Refresh can run again on an open window; removing first leaves one listener rather than one
  // per refresh.
  Localization::LanguageChanged().Remove(this, &PagedDialogWindow::MarkDirty);
  Localization::LanguageChanged().Add(this, &PagedDialogWindow::MarkDirty);
}

// Covers a window torn down without a result: its listeners would otherwise still point at it.
void PagedDialogWindow::TearDown() {
  Unsubscribe();
  WindowBase::TearDown();
}

// Can be called twice, and is when a window closes and is then torn down: the flag skips the
// second removal from the hub. The flag is cleared even if the hub is already gone.
void PagedDialogWindow::Unsubscribe() {
  if (ticking_) {
    if (auto hub = EventHub::Instance()) {
      hub->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &PagedDialogWindow::OnTick));
    }
    ticking_ = false;
  }
  Localization::LanguageChanged().Remove(this, &PagedDialogWindow::MarkDirty);
}

// The first result wins. A click, the countdown and an expired live value can each ask to close,
// and a later request returns here without reaching the base class.
void PagedDialogWindow::CloseWithResult(const WindowResult& result) {
  if (Closing()) return;
  // No tick reaches a window on its way out.
  Unsubscribe();
  WindowBase::CloseWithResult(result);
}

void PagedDialogWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

// The flag is cleared before the work, so a dirty mark set while PerSecond runs survives to the
// next Update. Several marks within one frame lead to one pass.
void PagedDialogWindow::Update() {
  if (!dirty || Closing()) return;
  dirty = false;
  PerSecond();
}

void PagedDialogWindow::RefreshContent() {
  if (!openedWithRecord_) return;
  // The picture comes first because the x of text and rows is worked out from its position.
  SetPicture(pictureSpec);
  if (listMode) {
    StartList();
  } else {
    StartPaged();
  }
  // Both ways of starting can reach SetTimer, which closes the window when no time is left.
  if (Closing()) return;
  if (auto rect = GetBodyRect()) {
    SetY(rect, 20.0f);
    rect->set_sizeDelta({rect->rect().width, kBodyHeight});
  }
}

// Body text decides the height if it is shown and not empty, otherwise the row stack does, with
// kBodyHeight as the least. A side column comes on top of that: one 114 high adds 146.5.
void PagedDialogWindow::FitBody() {
  auto rect = GetBodyRect();
  if (!rect) return;
  float h = 0.0f;
  if (bodyLabel && Shown(bodyLabel) && !bodyLabel->GetText().empty()) {
    h = bodyLabel->preferredHeight();
  } else if (rows) {
    h = rows->rect().height;
  }
  float height = std::max(h, kBodyHeight);
  if (Shown(sideColumn)) height += sideColumn->rect().height + 32.5f;
  rect->set_sizeDelta({rect->rect().width, height});
}

// Reads a path followed by keywords, split at bars. The first piece loses everything up to its
// last slash, so a/b/hero|x looks for hero and has the one keyword x. Keywords match without
// regard to case, and unknown ones are ignored.
void PagedDialogWindow::SetPicture(const std::string& description) {
  mirrored_ = false;
  if (!picture) return;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = description.find('|', start);
    // The piece is stored before the test for the last bar, so there is at least one piece even
    // for an empty description and front() below has something to return.
    pieces.push_back(description.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::string file = pieces.front();
  if (const std::size_t slash = file.rfind('/'); slash != std::string::npos) file = file.substr(slash + 1);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (engine::EqualsIgnoreCaseAscii(pieces[i], kMirrorKeyword)) mirrored_ = true;
  }
  // Tries the folders in order and stops at the first that yields something other than the
  // fallback sprite. The sprite is read straight after SetPath, so this relies on it being there
  // at once.
  for (const char* folder : kPictureFolders) {
    picture->SetPrefix(folder);
    picture->SetPath(file);
    if (picture->sprite() && picture->sprite()->name() != "fallback") break;
  }
  // When no folder had the file, the image is disabled but its object is still placed and sized,
  // since RightOfPicture reads its x even when nothing is drawn.
  const bool drawn = !file.empty() && picture->sprite() && picture->sprite()->name() != "fallback";
  picture->set_enabled(drawn);
  SetXY(picture, -500.0f, 0.0f);
  // With pictureHeight 650 this is 468 by 585, the box the prefab starts with.
  SetSize(picture, {pictureHeight * 0.9f * 0.8f, pictureHeight * 0.9f});
  const float s = 1.8f * pictureScale;
  // A negative x scale mirrors the picture about its centre and leaves its position alone.
  picture->transform()->set_localScale({s * (mirrored_ ? -1.0f : 1.0f), s, 0.0f});
  SetShown(picture, pictureShown);
}

// Gives the centre x of a box of this width whose left edge stands 40 beyond half of 0.9 times
// pictureHeight from the picture's centre. With the picture at -500, pictureHeight 650 and width
// 900: -500 + 40 + 292.5 + 450 = 282.5, a left edge at -167.5.
float PagedDialogWindow::RightOfPicture(float width) const {
  return XOf(picture) + 40.0f + pictureHeight * 0.9f * 0.5f + width * 0.5f;
}

// The requested mode is ignored; the page decides. With three entries on page 0 the first button
// gets that page's caption, and on page 2 the closing buttons are set. List mode has emptied
// entries in StartList, so it goes straight to ApplyButtons with firstCaption unchanged.
void PagedDialogWindow::SetButtonMode(int) {
  const int n = static_cast<int>(entries.size());
  if (pageIndex + 1 < n) {
    SetPageCaption(entries[pageIndex].text);
    return;
  }
  if (n > 0) firstCaption = finalCaption.empty() ? entries[pageIndex].text : finalCaption;
  ApplyButtons();
}

void PagedDialogWindow::ApplyButtons() {
  // The call names the base class on purpose: the virtual one would come back through
  // SetButtonMode to this method without end.
  WindowBase::SetButtonMode(twoButtons ? 3 : 1);
  // The first button must go through OnNextClicked even on the last page, because that handler
  // moves the index past the end and closes with the click's value.
  BindFirstToNext();
  if (secondButton) {
    if (twoButtons) {
      SetShown(secondButton, true);
      Rebind(secondButton, ClickHandler::Of(this, &PagedDialogWindow::OnCloseClicked),
             ClickHandler::Of(this, &PagedDialogWindow::CloseWithZero));
    } else {
      SetShown(secondButton, false);
    }
  }
  ButtonLayout();
}

void PagedDialogWindow::BindFirstToNext() {
  Rebind(firstButton, ClickHandler::Of(this, &PagedDialogWindow::OnCloseClicked),
         ClickHandler::Of(this, &PagedDialogWindow::OnNextClicked));
}

// The row stands 120 above bottomObject: the prefab's -460 gives -340, where its buttons are
// built. Without that object the panel height stands in, and a half height of 300 gives -340 as
// well.
float PagedDialogWindow::ButtonRowY() const {
  return (bottomObject ? bottomObject->localPosition().y : -(GetPanelHalfHeight() + 160.0f)) + 120.0f;
}

// Moves the shown buttons vertically; their x stays as ButtonLayout left it.
void PagedDialogWindow::PlaceButtons() {
  const float y = ButtonRowY();
  for (const auto& button : {firstButton, secondButton}) {
    if (Shown(button)) SetY(button, y);
  }
}

void PagedDialogWindow::ButtonLayout() {
  const float y = ButtonRowY();
  const bool first = Shown(firstButton);
  float firstX = 0.0f;
  if (first) {
    firstX = kRightEdge - SizeOf(firstButton).x * 0.5f;
    SetXY(firstButton, firstX, y);
    // Puts back the size from before a lone button was widened. Without it repeated layouts would
    // add up, 340 to 440 to 540, instead of coming back to 440.
    if (rememberedSize) SetSize(firstButton, *rememberedSize);
  }
  if (Shown(secondButton)) {
    const float w = SizeOf(secondButton).x;
    // Beside a first button this leaves a gap of 60 between the two: with both 340 wide, the
    // centres are 60 + 340 = 400 apart.
    const float x = first ? firstX - 60.0f - (SizeOf(firstButton).x + w) * 0.5f : (1680.0f - w) * 0.5f - kRightEdge;
    SetXY(secondButton, x, y);
    return;
  }
  if (!first) return;
  // One button alone is widened by 100; the x above came from the width it had before.
  if (!rememberedSize) rememberedSize = SizeOf(firstButton);
  SetXY(firstButton, firstX - 50.0f, y);
  SetSize(firstButton, {rememberedSize->x + 100.0f, rememberedSize->y});
}

// Kind 1 is the first button and answers 1, kind 2 is the second and answers 0; any other kind
// gets an empty caption and 0. The click ends up on plain OnCloseClicked, so a caller that wants
// paging or CloseWithZero must bind again afterwards, as SetPageCaption and StartPaged do.
void PagedDialogWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  if (!button) return;
  SetShown(button, true);
  std::string caption;
  int style = 1;
  int value = 0;
  if (kind == 1) {
    caption = firstCaption, style = firstButtonStyle, value = 1;
  } else if (kind == 2) {
    caption = secondCaption, style = secondButtonStyle, value = 0;
  }
  button->SetCaption(caption, true);
  button->SetStyle(style);
  button->SetValue(value);
  button->handlers().RemoveHandler(WindowButton::kClicked, ClickHandler::Of(this, &PagedDialogWindow::OnNextClicked));
  button->handlers().RemoveHandler(WindowButton::kClicked, ClickHandler::Of(this, &PagedDialogWindow::CloseWithZero));
  Rebind(button, ClickHandler::Of(this, &PagedDialogWindow::OnCloseClicked),
         ClickHandler::Of(this, &PagedDialogWindow::OnCloseClicked));
}

// BindFirstToNext has to follow SetupButton, which has just put the button back on OnCloseClicked;
// the other way round the next click would not turn the page.
void PagedDialogWindow::SetPageCaption(const std::string& text) {
  firstCaption = text;
  SetupButton(firstButton, 1);
  BindFirstToNext();
  ButtonLayout();
}

// The timer label is prepared but left hidden; RefreshCountdownText shows it once a countdown is
// on. It goes under the body here, while list mode puts it under the rows.
void PagedDialogWindow::StartPaged() {
  if (timerLabel) {
    timerLabel->Clear();
    timerLabel->set_color(UiPalette::TitleColor());
    timerLabel->SetBaseFontSize(kFontSize);
    SetShown(timerLabel, false);
    if (body) timerLabel->transform()->SetParent(body->transform(), false);
    timerLabel->set_alignment(engine::TextAnchor::MiddleLeft);
  }
  // While paging, the second button already answers as it will on the last page (or is not
  // there): a button without its caption would say nothing.
  if (entries.size() >= 2 && secondButton) {
    if (twoButtons) {
      SetupButton(secondButton, 2);
      Rebind(secondButton, ClickHandler::Of(this, &PagedDialogWindow::OnCloseClicked),
             ClickHandler::Of(this, &PagedDialogWindow::CloseWithZero));
    } else {
      SetShown(secondButton, false);
    }
  }
  // Without entries no body is set, and the closing buttons come from SetButtonMode.
  if (!entries.empty()) ShowEntry(entries.front());
}

// Resets the label between pages. The width goes back to TextWidth() so the new text wraps afresh,
// while the height is kept, so the box stays as tall as the tallest page so far.
void PagedDialogWindow::PrepareBodyLabel(const engine::Color& colour) {
  if (!bodyLabel) return;
  SetShown(bodyLabel, true);
  bodyLabel->Clear();
  bodyLabel->SetBaseFontSize(kFontSize);
  bodyLabel->set_color(colour);
  bodyLabel->set_alignment(engine::TextAnchor::MiddleLeft);
  SetY(bodyLabel, 0.0f);
  SetSize(bodyLabel, {TextWidth(), SizeOf(bodyLabel).y});
}

// Shows one page. It can close the window, when the entry carries a timer that has run out, so
// callers must check Closing() before touching buttons. The countdown is not switched off here:
// one started on an earlier page goes on under later pages.
void PagedDialogWindow::ShowEntry(const DisplayItem& entry) {
  PrepareBodyLabel(entry.colour);
  SetShown(currentLiveView_, false);
  currentLiveView_ = nullptr;
  if (auto value = LiveValueOf(entry)) {
    // Live values are matched by pointer, so pages sharing one value also share its view, and a
    // page shown again does not get a second one.
    auto found = std::find(attachedEntries.begin(), attachedEntries.end(), value);
    if (found == attachedEntries.end()) {
      attachedEntries.push_back(value);
      found = attachedEntries.end() - 1;
      auto view = MakeLiveView(*value);
      value->SetTarget(view);
      value->Refresh();
      MarkDirty();
    }
    const auto index = found - attachedEntries.begin();
    // The name comes from the value's place in attachedEntries, so the first is 1234. Finding it
    // under the body means the view was already styled and moved there.
    const std::string name = engine::FormatInt(static_cast<std::int64_t>(index) + 1234);
    auto view = value->GetTarget();
    if (view && body && !body->transform()->Find(name)) {
      view->set_fontSize(kFontSize);
      view->set_color(value->Colour);
      view->gameObject()->set_name(name);
      view->transform()->SetParent(body->transform(), false);
    }
    // Set before SetBody, which is what places and shows the view.
    currentLiveView_ = view;
  }
  SetBody(entry.title);
  if (entry.resolved) SetTimer(entry);
}

// The order matters: the text sets the box, the box sets the position, and the live view hangs
// from that position. The buttons come last because ButtonRowY depends on the panel and
// bottomObject, which must have settled first.
void PagedDialogWindow::SetBody(const std::string& alias) {
  if (!bodyLabel) return;
  bodyLabel->SetAlias(alias);
  GrowToText(bodyLabel, false);
  SetXY(bodyLabel, 0.0f, 0.0f);
  if (pictureShown) SetXY(bodyLabel, RightOfPicture(SizeOf(bodyLabel).x), 0.0f);
  if (currentLiveView_) {
    PlaceLiveView();
    SetShown(currentLiveView_, true);
    MarkDirty();
  }
  RefreshCountdownText();
  FitBody();
  Relayout();
  ButtonLayout();
}

void PagedDialogWindow::PlaceLiveView() {
  if (!currentLiveView_ || !bodyLabel) return;
  GrowToText(currentLiveView_, true);
  // The live value reads on its own line under the page's text, not over it.
  const float below = bodyLabel->preferredHeight() * 0.5f + currentLiveView_->preferredHeight() * 0.5f + kLiveValueGap;
  // Both read from the same left edge.
  const float left = XOf(bodyLabel) - SizeOf(bodyLabel).x * 0.5f + SizeOf(currentLiveView_).x * 0.5f;
  // A body centred at 282.5 and 900 wide starts at -167.5, so a live text 200 wide is centred at
  // -67.5.
  SetXY(currentLiveView_, left, YOf(bodyLabel) - below);
}

// With three pages the clicks take the index to 1 (middle page), 2 (last page, closing buttons)
// and 3 (close with the click's value). With one page, or none as in list mode, the first click
// closes. The index is at least 1 here, so entries.back() is not reached on an empty list.
void PagedDialogWindow::OnNextClicked(int value) {
  const int n = static_cast<int>(entries.size());
  ++pageIndex;
  if (pageIndex == n - 1) {
    ShowEntry(entries.back());
    if (Closing()) return;
    firstCaption = finalCaption.empty() ? entries.back().text : finalCaption;
    ApplyButtons();
  } else if (pageIndex >= n) {
    CloseWithResult(value);
  } else {
    ShowEntry(entries[pageIndex]);
    if (Closing()) return;
    SetPageCaption(entries[pageIndex].text);
    ButtonLayout();
  }
}

// The entry's kind doubles as the result when time runs out. The entry is copied because list mode
// clears entries while the countdown still needs it. With nothing left to count the window closes
// at once.
void PagedDialogWindow::SetTimer(const DisplayItem& entry) {
  countdownOn = true;
  secondsLeft = entry.count;
  countdownResult = entry.kind;
  timedEntry_ = entry;
  if (secondsLeft <= 0) {
    CloseWithResult(countdownResult);
    return;
  }
  RefreshCountdownText();
}

// One pass of the moving parts: live texts first, then the countdown. Either may close the window,
// and the return after it keeps the rest from running on a closing one.
void PagedDialogWindow::PerSecond() {
  if (Closing()) return;
  for (const auto& [view, row] : livePairs_) {
    if (!view || !row) continue;
    // From 15 right of the row's centre, as wide as its text.
    GrowToText(view, true);
    // In list mode a live text keeps its left edge fixed and grows to the right: for a row at
    // 282.5 and a text 200 wide, x is 282.5 + 15 + 100 = 397.5.
    SetXY(view, XOf(row) + 15.0f + SizeOf(view).x * 0.5f, YOf(row) + view->preferredHeight() * 0.5f);
  }
  if (!attachedEntries.empty()) {
    RefreshEntries({});
    // Its text changes width as it counts.
    PlaceLiveView();
    for (const auto& value : attachedEntries) {
      // One live value at zero or below is enough to close the whole dialog, with 0 and not with
      // the countdown's result.
      if (value && value->Value <= 0) {
        CloseWithResult(0);
        return;
      }
    }
  }
  if (countdownOn) {
    // Tested before the count goes down, so zero is shown for one pass: from 1, this pass shows 0
    // and the next one closes.
    if (secondsLeft <= 0) {
      CloseWithResult(countdownResult);
      return;
    }
    // An entry tied to an id takes its count from Resolve() on each pass, so it follows its
    // source; a plain entry just loses one.
    if (!timedEntry_.itemId.empty() || !timedEntry_.entryId.empty()) {
      timedEntry_.Resolve();
      secondsLeft = timedEntry_.count;
    } else {
      --secondsLeft;
    }
  }
  RefreshCountdownText();
}

std::string PagedDialogWindow::CountdownText() const { return Localization::FormatCountdown(secondsLeft); }

// Without a countdown nothing happens, which is what keeps the prepared label hidden in dialogs
// that have none.
void PagedDialogWindow::RefreshCountdownText() {
  if (!timerLabel || !countdownOn) return;
  timerLabel->SetText(CountdownText());
  SetShown(timerLabel, true);
  SetXY(timerLabel, RightOfPicture(SizeOf(timerLabel).x), YOf(timerLabel));
}

// Makes one text line for the rows or the side column. The box stays 10 high and the text runs
// over it, so callers must step by preferredHeight(). The width is set before anyone measures,
// because wrapping depends on it.
engine::Ref<LabelAlias> PagedDialogWindow::MakeRow(const DisplayItem& entry, engine::Transform* parent, float width,
                                                   engine::TextAnchor alignment) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(kRowName, parent);
  auto label = window_prefab::Label(*go, FontSizeOf(entry));
  label->SetLineSpacing(0.7f);
  label->set_color(entry.colour);
  label->set_alignment(alignment);
  label->set_alignByGeometry(true);
  label->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  SetSize(label, {width, 10.0f});
  label->SetAlias(entry.title);
  return label;
}

// Creates the view under the window itself; the caller links it to its value and moves it to its
// final parent. The 10 by 10 box is a start that GrowToText widens, and until then the text may
// overflow it.
engine::Ref<engine::Text> PagedDialogWindow::MakeLiveView(const AttachedTextEntry& value) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(kLiveValueName, transform());
  auto view = window_prefab::Label(*go, kFontSize);
  view->set_color(value.Colour);
  view->set_alignment(engine::TextAnchor::MiddleLeft);
  view->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
  view->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  SetSize(view, {10.0f, 10.0f});
  return view;
}

// The list mode counterpart of the lookup in ShowEntry. The target is set before Refresh so that
// the first text has somewhere to go. The view joins the row's own parent because PerSecond places
// it from the row's local position.
void PagedDialogWindow::AttachLiveValue(const std::shared_ptr<AttachedTextEntry>& value,
                                        const engine::Ref<LabelAlias>& row) {
  attachedEntries.push_back(value);
  auto view = MakeLiveView(*value);
  value->SetTarget(view);
  value->Refresh();
  view->transform()->SetParent(row->transform()->parent(), false);
  view->set_alignByGeometry(row->alignByGeometry());
  view->set_lineSpacing(row->lineSpacing());
  SetXY(view, XOf(row), YOf(row));
  SetShown(view, true);
  // The pair is what PerSecond walks to move the view off the row's centre, where it starts out.
  livePairs_.emplace_back(view, row);
  MarkDirty();
}

// Stacks rows downwards, y running below zero while total gathers the height. Rows 100 and 50 high
// are centred at -50 and -157.5, and both sums end at 215. A resolved entry is the countdown; of
// the others, number 1 goes to the side column, 0 becomes a row and the rest are dropped.
void PagedDialogWindow::StartList() {
  if (rows) SetShown(rows, true);
  livePairs_.clear();
  float y = 0.0f;
  float total = 0.0f;
  for (const DisplayItem& entry : entries) {
    if (entry.resolved) {
      if (timerLabel) {
        timerLabel->SetAlias("");
        timerLabel->set_color(UiPalette::TitleColor());
        timerLabel->SetBaseFontSize(kFontSize);
        SetShown(timerLabel, false);
        timerLabel->set_alignment(engine::TextAnchor::MiddleLeft);
        if (rows) timerLabel->transform()->SetParent(rows, false);
      }
      y -= 20.0f;
      SetY(timerLabel, y);
      // Comes after the label has been hidden and placed, since SetTimer shows it again with its
      // first text.
      SetTimer(entry);
      if (Closing()) return;
      total += 40.0f;
      y -= 52.5f;
    } else if (entry.number == 1) {
      sideEntries.push_back(entry);
    } else if (entry.number == 0) {
      if (!rows) continue;
      auto row = MakeRow(entry, rows.get(), TextWidth(), engine::TextAnchor::MiddleLeft);
      const float p = row->preferredHeight();
      y -= p * 0.5f;
      SetXY(row, RightOfPicture(TextWidth()), y);
      y -= p * 0.5f + 32.5f;
      total += p + 32.5f;
      if (auto value = LiveValueOf(entry)) AttachLiveValue(value, row);
    }
  }
  // An empty list is how SetButtonMode and OnNextClicked know there are no pages left to turn.
  entries.clear();
  if (rows) {
    rows->set_sizeDelta({TextWidth(), total});
    // With y at -215 the stack moves to 87.5, which puts its middle, 107.5 down, at -20.
    SetY(rows, y * -0.5f - 20.0f);
  }
  // Has to follow the sizing of the rows, whose position and height decide where the column goes.
  if (!sideEntries.empty()) LayoutSideColumn();
}

// Lays out the entries StartList set aside, each as a centred text over a plate. Three plates make
// the column 114 + 146.5 + 146.5 = 407 high.
void PagedDialogWindow::LayoutSideColumn() {
  if (!sideColumn) return;
  SetShown(sideColumn, true);
  float y = 0.0f;
  float height = 0.0f;
  for (std::size_t i = 0; i < sideEntries.size(); ++i) {
    const DisplayItem& entry = sideEntries[i];
    auto row = MakeRow(entry, sideColumn.get(), 1680.0f, engine::TextAnchor::MiddleCenter);
    const float p = row->preferredHeight();
    y -= p * 0.5f;
    SetXY(row, 0.0f, y);
    y -= p * 0.5f + 32.5f;
    auto plateObject = window_prefab::Child(kPlateName, *sideColumn->gameObject(), {1200.0f, 114.0f}, {0.0f, YOf(row)});
    window_prefab::Picture(*plateObject, kPlateSprite, window_prefab::kPanel);
    // Later siblings are drawn over earlier ones, so the plate goes first to stay behind its text.
    plateObject->transform()->SetAsFirstSibling();
    height += 114.0f + (i > 0 ? 32.5f : 0.0f);
    if (auto value = LiveValueOf(entry)) AttachLiveValue(value, row);
  }
  sideColumn->set_sizeDelta({1680.0f, height});
  const float pictureBottom = YOf(picture) - pictureHeight * 0.9f * 0.8f * 0.5f;
  const float rowsBottom = rows ? YOf(rows) - rows->rect().height : 0.0f;
  // The lower of the two edges counts. With the picture at 0 and pictureHeight 650, pictureBottom
  // is -234; rows at 87.5 and 215 high end at -127.5, so the column goes to -294.
  SetY(sideColumn, std::min(pictureBottom, rowsBottom) - 60.0f);
}

std::string PagedDialogWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  if (bodyLabel && Shown(bodyLabel)) out += " body=\"" + bodyLabel->GetText() + "\"";
  out += " page=" + engine::FormatInt(pageIndex);
  if (countdownOn) out += " countdown=" + engine::FormatInt(secondsLeft);
  return out;
}

// --- choice dialog (8) ---

void ChoiceDialogWindow::OpenFromArgs(const std::any& any) {
  const auto* record = std::any_cast<ChoiceDialogArgs>(&any);
  if (!BeginOpen(record != nullptr, kTypeName, record ? record->callback : nullptr)) return;
  // The whole record is kept, since captions, toggle and tier settings are read again on later
  // layouts. twoButtons, pictureShown and finalCaption are not taken from it and keep the values
  // they had.
  args = *record;
  entries = args.entries;
  pictureSpec = args.pictureSpec;
  listMode = args.listMode;
  // Held apart from the result handler because a toggle change is reported while the dialog stays
  // open.
  toggleCallback_ = args.callback;
  Open(args.title, kOwnFirstCaption, kOwnSecondCaption, 0);
}

void ChoiceDialogWindow::Refresh() {
  PagedDialogWindow::Refresh();
  if (Closing()) return;
  ShowTierBadge();
  ButtonLayout();
}

// Picks the highest threshold strictly below the value: with 0, 100 and 200, a value of 150 gives
// index 1 and exactly 100 gives index 0. Index 0 is the starting choice and also the answer when
// nothing lies below, so the first tier must have the lowest threshold. An empty table gives -1.
int ChoiceDialogWindow::ChooseTier(float threshold) {
  const auto& tiers = TierTable::Entries();
  if (tiers.empty()) return -1;
  int chosen = 0;
  for (int i = 0; i < static_cast<int>(tiers.size()); ++i) {
    if (tiers[i].threshold < threshold && tiers[i].threshold > tiers[chosen].threshold) chosen = i;
  }
  return chosen;
}

void ChoiceDialogWindow::ShowTierBadge() {
  // Stays -1 unless a badge is really set, and DumpState goes by that. A negative threshold means
  // there is no tier to show.
  tierIndex = -1;
  if (args.tierThreshold < 0.0f || !args.showTier) return;
  const int index = ChooseTier(args.tierThreshold);
  const auto& pictures = StyleSettings::TierPictures();
  // Pictures and tiers are matched by index, so a shorter picture list would be read past its end
  // without this test.
  if (index < 0 || pictures.size() < TierTable::Entries().size()) {
    // A broken tier configuration hides the badge rather than showing a wrong one.
    Log::Error("The tier list is empty or has fewer pictures than tiers; no tier badge");
    SetShown(tierBadge, false);
    SetShown(tierLabel, false);
    return;
  }
  tierIndex = index;
  if (tierBadge) tierBadge->SetPath(pictures[static_cast<std::size_t>(index)]);
  if (tierLabel) tierLabel->SetAlias(TierTable::Entries()[static_cast<std::size_t>(index)].name);
}

int ChoiceDialogWindow::CaptionCount() const {
  return static_cast<int>(!args.leftCaption.empty()) + static_cast<int>(!args.middleCaption.empty()) +
         static_cast<int>(!args.rightCaption.empty());
}

void ChoiceDialogWindow::SetupChoices() {
  struct Choice {
    const engine::Ref<WindowButton>& button;
    const std::string& caption;
    int style;
    int value;
  };
  // The last number is the result of each choice: left 0, middle 2, right 1. It is not the order
  // on screen, so callers must not read it as a position.
  const Choice choices[] = {{leftChoice, args.leftCaption, args.leftStyle, 0},
                            {middleChoice, args.middleCaption, args.middleStyle, 2},
                            {rightChoice, args.rightCaption, args.rightStyle, 1}};
  for (const Choice& c : choices) {
    if (!c.button) continue;
    SetShown(c.button, true);
    c.button->SetStyle(c.style);
    c.button->SetCaption(c.caption, true);
    c.button->SetValue(c.value);
    Rebind(c.button, ClickHandler::Of(this, &ChoiceDialogWindow::OnChoice),
           ClickHandler::Of(this, &ChoiceDialogWindow::OnChoice));
    // An empty caption means the choice is not offered. Later steps go by whether the button is
    // shown, not by the caption.
    SetShown(c.button, !c.caption.empty());
  }
  if (rightChoice) rightChoice->state = Shown(middleChoice) ? 2 : 0;
  RowLayout();
}

// The middle choice stands at 0 with gaps of 40: three buttons 340 wide are centred at -380, 0 and
// 380. The middle width counts even when that button is hidden, so the outer two keep their
// places.
void ChoiceDialogWindow::RowLayout() {
  const float y = ButtonRowY() + 10.0f;
  const float middle = SizeOf(middleChoice).x;
  SetXY(middleChoice, 0.0f, y);
  SetXY(leftChoice, -40.0f - middle * 0.5f - SizeOf(leftChoice).x * 0.5f, y);
  SetXY(rightChoice, middle * 0.5f + 40.0f + SizeOf(rightChoice).x * 0.5f, y);
  if (!args.showToggle) return;
  if (toggle) {
    SetShown(toggle, true);
    // Old listeners go first and the starting value is set silently, so a refresh neither doubles
    // the reports nor sends one for a change the user did not make.
    toggle->onValueChanged().RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(args.toggleOn);
    toggle->onValueChanged().AddListener(this, &ChoiceDialogWindow::OnToggle);
    SetY(toggle, y);
  }
  if (toggleLabel) {
    SetShown(toggleLabel, true);
    toggleLabel->SetBaseFontSize(kFontSize);
    toggleLabel->set_color(StyleSettings::WindowBodyTextColour());
    toggleLabel->SetAlias(args.toggleLabel);
    SetY(toggleLabel, y);
  }
}

void ChoiceDialogWindow::ApplyButtons() {
  // Saved once: further down firstButton and secondButton may come to point at choices, and saving
  // those on a second run would lose the window's own buttons.
  if (!ownFirst_) ownFirst_ = firstButton;
  if (!ownSecond_) ownSecond_ = secondButton;
  // The choices end the dialog; the window's own buttons were only for paging.
  SetShown(ownFirst_, false);
  SetShown(ownSecond_, false);
  // Empty references make the base layout skip both places until choices are put there.
  firstButton = nullptr;
  secondButton = nullptr;
  SetupChoices();
  if (args.showToggle) {
    // SetupChoices has just shown the toggle, whose height FitBody counts, so the body and panel
    // have to be measured again.
    FitBody();
    Relayout();
  }
  // Three choices, or any outside list mode, keep the places RowLayout gave them.
  if (!listMode || CaptionCount() == 3) return;
  // Up to two choices in list mode stand on the window's own buttons.
  const engine::Ref<WindowButton> byFirst[] = {rightChoice, middleChoice, leftChoice};
  const engine::Ref<WindowButton> bySecond[] = {leftChoice, middleChoice, rightChoice};
  engine::Ref<WindowButton> first;
  engine::Ref<WindowButton> second;
  for (const auto& b : byFirst) {
    if (!first && Shown(b)) first = b;
  }
  for (const auto& b : bySecond) {
    if (!second && Shown(b)) second = b;
  }
  // A single choice is found by both searches; dropping the second makes the base class lay it out
  // as a lone button. With left and right shown, right becomes the first and left the second.
  if (second == first) second = nullptr;
  firstButton = first;
  secondButton = second;
  ButtonLayout();
}

// Shifts what the base layout has just placed. As the base sets y afresh for shown buttons, the
// 130 added for the toggle does not pile up over repeated calls.
void ChoiceDialogWindow::ButtonLayout() {
  PagedDialogWindow::ButtonLayout();
  const float row = ButtonRowY() + 10.0f;
  if (CaptionCount() == 3) {
    for (const auto& b : {leftChoice, middleChoice, rightChoice}) SetY(b, row + (args.showToggle ? 130.0f : 0.0f));
  }
  if (!args.showToggle) return;
  for (const auto& b : {firstButton, secondButton}) {
    if (Shown(b)) SetY(b, YOf(b) + 130.0f);
  }
  const float y = ButtonRowY() - 30.0f;
  const float toggleWidth = SizeOf(toggle).x;
  const float labelWidth = toggleLabel ? toggleLabel->preferredWidth() : 0.0f;
  // Centres toggle and label as one line. With a toggle 90 wide and a label text of 400, the
  // toggle is at -222.5 and the label at 22.5, so the text begins at -177.5, just where the toggle
  // ends.
  const float x = -(toggleWidth * 0.5f + labelWidth) * 0.5f;
  SetXY(toggle, x, y);
  SetXY(toggleLabel, x + toggleWidth * 0.5f + labelWidth * 0.5f, y);
}

void ChoiceDialogWindow::RefreshContent() {
  if (!openedWithRecord_) return;
  // The badge's visibility is settled before the base call, because SetBody, reached through it,
  // asks whether the badge is shown.
  SetShown(tierBadge, args.showTier);
  SetShown(tierLabel, args.showTier);
  if (tierLabel) {
    tierLabel->Clear();
    tierLabel->SetBaseFontSize(kFontSize);
    tierLabel->set_color(StyleSettings::WindowBodyTextColour());
  }
  PagedDialogWindow::RefreshContent();
  // The base has just put the body at 20, so it comes to 90 however often this runs.
  if (args.showToggle && body) SetY(GetBodyRect(), YOf(GetBodyRect()) + 70.0f);
}

// Moves both markers outwards to make room for the toggle. ButtonRowY hangs from the lower one, so
// at -472 instead of -460 the row drops to -352.
void ChoiceDialogWindow::PlaceSideObjects() {
  WindowBase::PlaceSideObjects();
  if (!args.showToggle) return;
  if (topObject) SetY(topObject, YOf(topObject) + 12.0f);
  if (bottomObject) SetY(bottomObject, YOf(bottomObject) - 12.0f);
}

// Unlike the base version this counts a shown toggle and 240 for the tier badge: 400 of text with
// a toggle 90 high and a badge gives 730, unless kBodyHeight is more.
void ChoiceDialogWindow::FitBody() {
  auto rect = GetBodyRect();
  if (!rect) return;
  float h = 0.0f;
  if (bodyLabel && !bodyLabel->GetText().empty()) {
    h = bodyLabel->preferredHeight();
  } else if (Shown(rows)) {
    h = rows->rect().height;
  }
  if (Shown(toggle)) h += SizeOf(toggle).y;
  float height = std::max(args.showTier ? h + 240.0f : h, kBodyHeight);
  if (Shown(sideColumn)) {
    SetY(rect, YOf(rect) + (sideColumn->rect().height + 90.0f) * 0.5f);
    height += sideColumn->rect().height + 90.0f;
  }
  rect->set_sizeDelta({rect->rect().width, height});
}

void ChoiceDialogWindow::SetButtonMode(int mode) {
  // Set before the base call, which replaces it with a page's caption while entries remain; in
  // list mode the entries are gone and this one stays.
  firstCaption = kOwnFirstCaption;
  PagedDialogWindow::SetButtonMode(mode);
  if (Closing()) return;
  // Opened on its last page (one page, or list mode), the dialog ends in its choices at once.
  if (pageIndex + 1 >= static_cast<int>(entries.size())) return;
  for (const auto& b : {leftChoice, middleChoice, rightChoice}) SetShown(b, false);
  if (firstButton) {
    if (firstButton->caption) firstButton->caption->SetBaseFontSize(87);
    firstButton->SetValue(kPageValue);
    Rebind(firstButton, ClickHandler::Of(this, &ChoiceDialogWindow::OnCloseClicked),
           ClickHandler::Of(this, &ChoiceDialogWindow::OnChoice));
  }
  if (secondButton) {
    if (secondButton->caption) secondButton->caption->SetBaseFontSize(87);
    secondButton->SetValue(1);
    Rebind(secondButton, ClickHandler::Of(this, &PagedDialogWindow::CloseWithZero),
           ClickHandler::Of(this, &ChoiceDialogWindow::OnChoice));
  }
  ButtonLayout();
}

// Replaces the base version: the text stands right of the picture whatever pictureShown says, and
// no live view is placed.
void ChoiceDialogWindow::SetBody(const std::string& alias) {
  if (!bodyLabel) return;
  bodyLabel->SetAlias(alias);
  GrowToText(bodyLabel, false);
  SetXY(bodyLabel, RightOfPicture(SizeOf(bodyLabel).x), 0.0f);
  if (Shown(tierBadge)) {
    SetXY(tierBadge, 280.0f, YOf(tierBadge));
    SetXY(tierLabel, 280.0f, YOf(tierLabel));
    const float labelHeight = tierLabel ? tierLabel->preferredHeight() : 0.0f;
    // Three steps, each reading the y before it. With a tier label 100 high and 200 of text, the
    // text goes to 95, the badge to 95 - 80 - 100 = -85 and the label to -85 - 60 - 25 = -170.
    SetY(bodyLabel, labelHeight * 0.25f + 70.0f);
    SetY(tierBadge, YOf(bodyLabel) - 80.0f - bodyLabel->preferredHeight() * 0.5f);
    SetY(tierLabel, YOf(tierBadge) - 60.0f - labelHeight * 0.25f);
  }
  RefreshCountdownText();
  FitBody();
  Relayout();
  ButtonLayout();
}

int ChoiceDialogWindow::GetDefaultResult() const {
  // The back key answers as the first shown of left, middle and right.
  for (const auto& b : {leftChoice, middleChoice, rightChoice}) {
    if (Shown(b)) return b->value;
  }
  // While pages remain the choices are hidden, so the base class answers.
  return PagedDialogWindow::GetDefaultResult();
}

// Values 0 to 2 close the dialog. A 3 reports the toggle through the callback, as 3 when on and 4
// when off, and leaves the dialog open, so the callback must tell these from results. Other values
// do nothing.
void ChoiceDialogWindow::OnChoice(int value) {
  if (value >= 0 && value <= 2) {
    CloseWithResult(value);
  } else if (value == 3) {
    if (toggleCallback_) toggleCallback_(WindowResult(toggle && toggle->isOn() ? 3 : 4));
  }
}

std::string ChoiceDialogWindow::DumpState() const {
  std::string out = PagedDialogWindow::DumpState();
  for (const auto& b : {leftChoice, middleChoice, rightChoice}) {
    if (Shown(b) && b->caption) out += " choice=\"" + b->caption->GetText() + "\"";
  }
  if (tierIndex >= 0) out += " tier=" + engine::FormatInt(tierIndex);
  return out;
}

// --- prefabs ---

namespace {

// Layout units, before the root is scaled by kDialogScale.
constexpr float kDialogWidth = 1800.0f;
constexpr float kDialogHeight = 1400.0f;
constexpr float kDialogScale = WindowBase::kLayoutScale;

// The caption is a child of the button, 10 in from each edge, so it moves with the button but
// keeps its own box when ButtonLayout changes the button's width.
engine::Ref<WindowButton> MakeButton(engine::GameObject& parent, const char* name, const engine::Color& colour,
                                     engine::Vector2 at) {
  auto go = window_prefab::Child(name, parent, {340.0f, 120.0f}, at);
  auto image = window_prefab::Picture(*go, window_prefab::kButtonSprite, colour, true);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  button->caption = window_prefab::Label(*window_prefab::Child("Caption", *go, {320.0f, 100.0f}, {0.0f, 0.0f}), 52);
  return button;
}

// The panel, title, picture, body, rows, side column, side objects and the two buttons.
void BuildDialog(engine::GameObject& root, PagedDialogWindow& window) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kDialogWidth, kDialogHeight});
  root.transform()->set_localScale({kDialogScale, kDialogScale, 1.0f});
  window.scale = kDialogScale;
  // Divided by the scale because the root shrinks or enlarges its children: at 0.5 the box is 2560
  // wide and comes out as 1280. It is made before the panel so that it lies behind it.
  auto dim = window_prefab::Child(WindowBase::kBackgroundName, root, {1280.0f / kDialogScale, 720.0f / kDialogScale},
                                  {0.0f, 0.0f});
  dim->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  window.background = dim;
  window_prefab::Picture(*window_prefab::Child("Panel", root, {kDialogWidth, kDialogHeight}, {0.0f, 0.0f}),
                         window_prefab::kPanelSprite, window_prefab::kPanel);
  window.topObject = window_prefab::Child("Top", root, {10.0f, 10.0f}, {0.0f, 450.0f})->GetComponent<engine::RectTransform>();
  window.bottomObject =
      window_prefab::Child("Bottom", root, {10.0f, 10.0f}, {0.0f, -460.0f})->GetComponent<engine::RectTransform>();
  window.titleLabel =
      window_prefab::Label(*window_prefab::Child("Title", root, {kDialogWidth - 120.0f, 150.0f}, {0.0f, 500.0f}), 76);
  auto body = window_prefab::Child("Body", root, {1680.0f, PagedDialogWindow::kBodyHeight}, {0.0f, 20.0f});
  window.body = body;
  auto pictureObject = window_prefab::Child("Picture", *body, {468.0f, 585.0f}, {-500.0f, 0.0f});
  window.picture = pictureObject->AddComponent<ResolutionImage>();
  window.bodyLabel = window_prefab::Label(*window_prefab::Child("BodyText", *body, {900.0f, 420.0f}, {0.0f, 0.0f}), 103);
  window.bodyLabel->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  window.timerLabel = window_prefab::Label(*window_prefab::Child("Timer", *body, {600.0f, 80.0f}, {0.0f, -200.0f}), 103);
  window.rows = window_prefab::Child("Rows", *body, {900.0f, 10.0f}, {0.0f, 0.0f})->GetComponent<engine::RectTransform>();
  // Rows and side column start hidden; StartList and LayoutSideColumn show them when there is
  // something to put in.
  window.rows->gameObject()->SetActive(false);
  window.sideColumn =
      window_prefab::Child("SideColumn", *body, {1680.0f, 10.0f}, {0.0f, 0.0f})->GetComponent<engine::RectTransform>();
  window.sideColumn->gameObject()->SetActive(false);
  window.firstButton = MakeButton(root, "FirstButton", window_prefab::kFirst, {500.0f, -340.0f});
  window.secondButton = MakeButton(root, "SecondButton", window_prefab::kSecond, {-500.0f, -340.0f});
}

// BuildDialog must run first, as the badge and its label are hung on the body it creates.
void BuildChoice(engine::GameObject& root, ChoiceDialogWindow& window) {
  BuildDialog(root, window);
  window.leftChoice = MakeButton(root, "LeftChoice", window_prefab::kSecond, {-420.0f, -340.0f});
  window.middleChoice = MakeButton(root, "MiddleChoice", window_prefab::kPanel, {0.0f, -340.0f});
  window.rightChoice = MakeButton(root, "RightChoice", window_prefab::kFirst, {420.0f, -340.0f});
  // Hidden from the start so that a dialog with several pages does not offer its answers early;
  // SetupChoices shows them.
  for (const auto& b : {window.leftChoice, window.middleChoice, window.rightChoice}) b->gameObject()->SetActive(false);
  auto badge = window_prefab::Child("TierBadge", *window.body, {120.0f, 120.0f}, {280.0f, -100.0f});
  window.tierBadge = badge->AddComponent<ResolutionImage>();
  window.tierBadge->SetPrefix("ui/");
  window.tierLabel =
      window_prefab::Label(*window_prefab::Child("TierLabel", *window.body, {500.0f, 130.0f}, {280.0f, -220.0f}), 103);
  window.tierLabel->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  auto toggleObject = window_prefab::Child("Toggle", root, {90.0f, 90.0f}, {0.0f, -250.0f});
  auto box = toggleObject->AddComponent<engine::Image>();
  box->set_color(engine::Color(0.85f, 0.85f, 0.85f, 1.0f));
  window.toggle = toggleObject->AddComponent<engine::Toggle>();
  window.toggle->set_targetGraphic(box);
  auto check = window_prefab::Child("Check", *toggleObject, {60.0f, 60.0f}, {0.0f, 0.0f});
  auto mark = check->AddComponent<engine::Image>();
  mark->set_color(window_prefab::kFirst);
  window.toggle->set_graphic(mark);
  toggleObject->SetActive(false);
  window.toggleLabel =
      window_prefab::Label(*window_prefab::Child("ToggleLabel", root, {700.0f, 90.0f}, {200.0f, -250.0f}), 103);
  window.toggleLabel->gameObject()->SetActive(false);
}

// Each of the two registrations has its own check, so calling this again changes nothing, and one
// is still made if the other already exists. The builder adds the window component to the root and
// then fills in its parts.
template <class T, class Build>
void RegisterBuilt(const char* typeName, Build build) {
  const std::string path = std::string(window_prefab::kFolder) + typeName;
  if (!engine::Prefabs::IsRegistered(path)) {
    engine::Prefabs::Register(path, typeName, [build](engine::GameObject& root) { build(root, *root.AddComponent<T>()); });
  }
  if (UiRoot::TypeNameOf(typeid(T)).empty()) UiRoot::RegisterWindowPrefab<T>(typeName, path);
}

// window_prefab::Build has to come first: it returns the body label, and window.body, used below
// as the parent, must be set by then.
void BuildNickname(engine::GameObject& root, NicknameWindow& window) {
  window.bodyLabel = window_prefab::Build(root, window);
  auto bodyRect = window.bodyLabel->gameObject()->GetComponent<engine::RectTransform>();
  bodyRect->set_sizeDelta({window_prefab::kWidth - 80.0f, 120.0f});
  bodyRect->set_anchoredPosition({0.0f, 120.0f});
  auto fieldObject = window_prefab::Child("NameField", *window.body, {600.0f, 80.0f}, {0.0f, 0.0f});
  auto background = fieldObject->AddComponent<engine::Image>();
  window.input = fieldObject->AddComponent<GameInputField>();
  window.input->set_targetGraphic(background);
  auto text = window_prefab::Label(*window_prefab::Child("Text", *fieldObject, {560.0f, 70.0f}, {0.0f, 0.0f}), 32);
  window.input->set_textComponent(text);
  window.messageLabel =
      window_prefab::Label(*window_prefab::Child("Message", *window.body, {window_prefab::kWidth - 80.0f, 80.0f},
                                                 {0.0f, -100.0f}), 22);
  // Hidden until the window has a message to show.
  window.messageLabel->gameObject()->SetActive(false);
}

}  // namespace

void PagedDialogWindow::RegisterPrefab() { RegisterBuilt<PagedDialogWindow>(kTypeName, BuildDialog); }
void ChoiceDialogWindow::RegisterPrefab() { RegisterBuilt<ChoiceDialogWindow>(kTypeName, BuildChoice); }

void RegisterDialogWindows() {
  PagedDialogWindow::RegisterPrefab();
  ChoiceDialogWindow::RegisterPrefab();
  RegisterBuilt<NicknameWindow>(NicknameWindow::kTypeName, BuildNickname);
  // Shares the nickname layout. The builder takes a NicknameWindow reference, so
  // AccountChoiceWindow has to stay derived from it.
  RegisterBuilt<AccountChoiceWindow>(AccountChoiceWindow::kTypeName, BuildNickname);
}

}  // namespace riposte
