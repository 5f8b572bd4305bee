/*
 * Runs the pick-your-fighter screen for two players, from key events through cursor moves to the
 * start of a fight. A key press is summed into a pending move that the next frame update applies
 * to the grid; a key release confirms, undoes or goes back. The grid's cursor index picks a
 * record, the record fills that side's panel, and its availability decides whether the side may
 * become ready. Once readiness is complete, a timer runs alongside the dimming, and the start
 * callback fires when it has run out. Setup order matters: controller mode first, then the layout,
 * then cells and panels, because the later steps read what the earlier ones stored.
 */
#include "screens/lists/versus_select.h"

#include <cmath>

#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "profile/game_data.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/images/resolution_image.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {
namespace {

namespace wp = window_prefab;
using engine::Color;
using engine::Ref;

// Fully transparent, so setting the dimming image to it removes the dimming at once without hiding
// the object.
const Color kClear(0.0f, 0.0f, 0.0f, 0.0f);
const Color kAvailableCell(0.20f, 0.32f, 0.55f, 1.0f);
const Color kLockedCell(0.22f, 0.22f, 0.26f, 1.0f);
// Indexed by side. The partial alpha keeps the cell under a cursor visible.
const Color kCursorColours[2] = {Color(0.95f, 0.75f, 0.20f, 0.45f), Color(0.30f, 0.80f, 0.95f, 0.45f)};
const Color kReadyColour(0.20f, 0.62f, 0.34f, 1.0f);
const Color kBannerColour(0.12f, 0.16f, 0.28f, 1.0f);
const Color kLockedTextColour(0.85f, 0.72f, 0.40f, 1.0f);
constexpr const char* kReadySprite = "ui/versus/ready";
constexpr const char* kReadyPlateSprite = "ui/versus/ready_plate";
constexpr const char* kBannerSprite = "ui/versus/banner";
constexpr const char* kReadyAlias = "versus.ready";
constexpr const char* kLockedAlias = "versus.locked";
constexpr const char* kBannerAlias = "versus.ready_banner";
constexpr float kReadySeconds = 0.5f;
constexpr float kReadyLift = 400.0f;

// Rounds toward negative infinity where C++ division rounds toward zero. FloorDiv(-1, 4) has
// quotient 0 and remainder -1 with differing signs, so it gives -1. The divisor must not be zero.
int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Brings a value into 0..count-1 from either direction: Wrap(-1, 5) has remainder -1 and gives 4,
// and Wrap(5, 5) gives 0. A count of zero or less leaves the value as it is, which also avoids a
// division by zero.
int Wrap(int value, int count) {
  if (count <= 0) return value;
  const int m = value % count;
  return m < 0 ? m + count : m;
}

}  // namespace

bool VersusSettings::allFightersAvailable = false;
// Player one's device is the one that decides sides: SideOf sends it to side 0 and whatever else
// arrives to side 1.
VersusBinding VersusSettings::playerOne{0, 0};
VersusBinding VersusSettings::playerTwo{1, 0};

// Also clears the switch held by FighterAvailability, since either switch alone makes the whole
// roster available.
void VersusSettings::ResetForTests() {
  allFightersAvailable = false;
  playerOne = {0, 0};
  playerTwo = {1, 0};
  FighterAvailability::globalSwitch = false;
}

bool FighterAvailability::globalSwitch = false;

// One true condition is enough. A record without a lock requirement passes even when its unlocked
// flag is false.
bool FighterAvailability::IsAvailable(const VersusFighterRecord& record) {
  return VersusSettings::allFightersAvailable || globalSwitch || !record.HasLockRequirement() || record.unlocked;
}

// ---- cursor grid ----

int VersusCursorGrid::CursorIndex(int side) const {
  // Row-major index, matching the order in which AddCell lays out cells. With 4 columns, column 2
  // of row 1 gives 2 + 1 * 4 = 6.
  const IntPair& p = places_[Clamp(side)];
  return p.First + p.Second * columns_;
}

// The three values must be stored before the cursors are placed, because PlaceCursor reads them.
// Both cursors lose their current place.
void VersusCursorGrid::SetLayout(int columns, int rows, int startIndex) {
  columns_ = columns;
  rows_ = rows;
  start_ = startIndex;
  PlaceCursor(0);
  PlaceCursor(1);
}

// Jumps the cursor to the start index; the zero duration also ends a slide still in progress. With
// 4 columns and start 6 the place becomes column 2, row 1, which CursorIndex turns back into 6.
void VersusCursorGrid::PlaceCursor(int side) {
  IntPair& p = places_[Clamp(side)];
  // A remainder by zero is undefined, so the start goes into the column. CursorIndex then still
  // returns the start, as the row adds nothing.
  if (columns_ == 0) {
    p = {start_, 0};
  } else if (columns_ == -1) {
    // Not divided: the smallest start divided by -1 would trap.
    p = {0, -start_};
  } else {
    // Rows by floor division: a column count of -1 puts the cursor in column 0, row -start.
    p = {start_ % columns_, FloorDiv(start_, columns_)};
  }
  SetCursorPosition(Clamp(side), 0.0f);
}

// Hiding as well as showing sends the cursor back to the start index, so a caller that shows the
// fighter's name must refresh its labels afterwards.
void VersusCursorGrid::ShowCursor(int side, bool visible) {
  if (auto cursor = cursors[Clamp(side)]) cursor->gameObject()->SetActive(visible);
  PlaceCursor(side);
}

bool VersusCursorGrid::IsCursorShown(int side) const {
  auto cursor = cursors[Clamp(side)];
  return cursor && cursor->gameObject()->activeSelf();
}

// Places cells left to right, then downward: with 4 columns the cell numbered 5 lands in column 1,
// row 1, at (120, -120). The running count is the cell's number, so the order of calls must match
// the order of the records.
void VersusCursorGrid::AddCell(engine::GameObject& cell) {
  if (content) cell.transform()->SetParent(content.get(), false);
  if (auto rect = cell.GetComponent<engine::RectTransform>()) {
    // Falls back to a single column so that a zero or negative column count cannot reach the
    // division.
    const int c = columns_ > 0 ? columns_ : 1;
    rect->set_anchoredPosition({(cell_count_ % c) * kCellSize, -(cell_count_ / c) * kCellSize});
  }
  ++cell_count_;
}

// Wraps or clamps per axis: in 4 columns, one step right from column 3 gives 0 when wrapping and 3
// when clamping. The new place is stored at once and the picture slides after it, so CursorIndex
// is right before the slide ends. The place may lie past the last record when the final row is not
// full.
void VersusCursorGrid::MoveCursor(int side, int dx, int dy, float duration) {
  IntPair& p = places_[Clamp(side)];
  int column = p.First + dx, row = p.Second + dy;
  if (wrapHorizontal) column = Wrap(column, columns_);
  else if (columns_ > 0) column = std::max(0, std::min(columns_ - 1, column));
  if (wrapVertical) row = Wrap(row, rows_);
  else if (rows_ > 0) row = std::max(0, std::min(rows_ - 1, row));
  p = {column, row};
  SetCursorPosition(Clamp(side), duration);
}

// The side is used as an index without a check, so callers pass it through Clamp first.
void VersusCursorGrid::SetCursorPosition(int side, float duration) {
  auto cursor = cursors[side];
  if (!cursor) return;
  // Rows grow downward while local y grows upward, hence the minus sign.
  const engine::Vector3 at(places_[side].First * kCellSize, -places_[side].Second * kCellSize, 0.0f);
  // An earlier slide left running would go on pulling the cursor toward its old target, even after
  // the position is set directly.
  engine::tween::DOKill(Ref<engine::Transform>(cursor.get()));
  if (duration > 0.0f) engine::tween::DOLocalMove(Ref<engine::Transform>(cursor.get()), at, duration);
  else cursor->set_localPosition(at);
}

void VersusCursorGrid::ShowReadyMark(int side, bool shown) {
  if (auto mark = readyMarks[Clamp(side)]) mark->SetActive(shown);
}

bool VersusCursorGrid::IsReadyMarkShown(int side) const {
  auto mark = readyMarks[Clamp(side)];
  return mark && mark->activeSelf();
}

// ---- side panel ----

const Color VersusSidePanel::kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// An index outside 0..2 is ignored and the current sub-panel stays shown.
void VersusSidePanel::ShowSubPanel(int index) {
  if (index < 0 || index >= kSubPanels) return;
  sub_[current_].shown = false;
  current_ = index;
  sub_[current_].shown = true;
}

// Fills the panel from a record and tests availability afresh at each call. Null counts as not
// available: the locked object and the locked picture appear and the name label is emptied.
void VersusSidePanel::ShowRecord(const VersusFighterRecord* record) {
  const bool available = record && FighterAvailability::IsAvailable(*record);
  if (availableObject) availableObject->SetActive(available);
  if (lockedObject) lockedObject->SetActive(!available);
  if (lockedLabel && record) lockedLabel->SetAliasValue(record->nameAlias);
  if (nameLabel) nameLabel->SetAliasValue(record ? record->nameAlias : std::string());
  if (icon) icon->SetPath(record ? std::string(available ? "ui/versus/" : "ui/versus/locked") + (available ? record->imageName : "") : "ui/versus/locked");
  // The step goes back to zero just when the record changes, so refreshing or rebinding with the
  // same record keeps it. Records are compared by address and the pointer is kept, so the record
  // must outlive its use here.
  for (auto& sub : sub_) {
    if (sub.record != record) sub.step = 0;
    sub.record = record;
  }
}

void VersusSidePanel::Reset() {
  for (auto& sub : sub_) sub = VersusSubPanel{};
  current_ = 2;
  sub_[2].shown = true;
  if (highlight) highlight->set_color(Color::white());
  // Runs after the sub-panels are cleared, because it writes the device into sub-panel 0 and
  // redraws. With no record yet the panel takes its locked look until a record is shown.
  BindDevice(side == 1 ? VersusSettings::playerTwo.device : VersusSettings::playerOne.device);
  triggered_ = false;
  ready_ = false;
}

// Redraws from the record already held, which picks up a change in availability. Sub-panel 0 can
// speak for the others because ShowRecord gives them the same pointer.
void VersusSidePanel::RefreshSubPanels() { ShowRecord(sub_[0].record); }

// The special choice wins over the record. Without either, the result is an empty string, which
// ProductFor passes on as a list with one empty entry.
std::string VersusSidePanel::CurrentProduct() const {
  const VersusSubPanel& sub = sub_[0];
  if (sub.special) return kRandomProduct;
  return sub.record ? sub.record->id : std::string();
}

void VersusSidePanel::BindDevice(int device) {
  keyInputDevice = device;
  sub_[0].device = device;
  RefreshSubPanels();
}

// Changes the panel's look and its own flag; the flags that decide the start are held by the
// selection and set through SetReady.
void VersusSidePanel::SetReadyVisual(bool value) {
  ready_ = value;
  if (highlight) {
    engine::tween::DOColor(Ref<engine::Graphic>(highlight.get()), value ? kGrey : Color::white(), kReadySeconds);
  }
  sub_[2].readyMark = value;
  if (readyMark) readyMark->gameObject()->SetActive(value);
  PlayReadyAnimation();
}

// Code 21 acts as right and 19 as left. Held flags are kept whichever sub-panel is current, but a
// press alone does not step: a tap counts on release, and a long hold through Update.
void VersusSidePanel::OnKeyDown(int code) {
  if (code != 21 && code != 19) return;
  (code == 21 ? right_held_ : left_held_) = true;
  repeat_left_ = kRepeatDelay;
  repeating_ = false;
  if (current_ == 0) (code == 21 ? sub_[0].rightPressed : sub_[0].leftPressed) = true;
  // Holding both keys flips the special choice once. Press 21 and then 19: the second press flips
  // it and sets the used flag, so neither release adds a step, and the flag clears when both keys
  // are up.
  if (right_held_ && left_held_ && current_ == 0 && !combination_used_) {
    SoundCues::PlayButton(1.0f);
    sub_[0].special = !sub_[0].special;
    combination_used_ = true;
  }
}

void VersusSidePanel::OnKeyUp(int code) {
  if (code != 21 && code != 19) return;
  (code == 21 ? right_held_ : left_held_) = false;
  (code == 21 ? sub_[0].rightPressed : sub_[0].leftPressed) = false;
  // A short tap steps here. After a repeat has begun, the hold has already stepped in Update, and
  // another step on release would overshoot by one.
  if (current_ == 0 && !repeating_ && !combination_used_) sub_[0].step += code == 21 ? 1 : -1;
  if (!right_held_ && !left_held_) {
    repeating_ = false;
    combination_used_ = false;
  }
}

void VersusSidePanel::Update() {
  // A held key steps sub-panel 0 again every repeat delay.
  if ((right_held_ == left_held_) || current_ != 0) return;
  // Reached just when a single direction is held and sub-panel 0 is current; with both keys held
  // the directions would cancel, so the countdown waits.
  repeat_left_ -= engine::Time::deltaTime();
  if (repeat_left_ > 0.0f) return;
  // The countdown restarts from the full delay and drops the overshoot, so a long frame yields one
  // step, not several.
  repeat_left_ = kRepeatDelay;
  repeating_ = true;
  sub_[0].step += right_held_ ? 1 : -1;
}

void VersusSidePanel::PlayReadyAnimation() {
  if (!animated) return;
  // Ends a lift still running so that two tweens do not drive the same transform. The lift's
  // target is an absolute local height, not an offset from where it stands.
  engine::tween::DOKill(animated);
  engine::tween::DOLocalMoveY(animated, kReadyLift, kReadySeconds);
}

// ---- selection base ----

std::function<int()> VersusSelectBase::deviceCount;

// The replacement count wins when set. Show asks once and stores the answer through Arrange, so a
// controller plugged in later does not change the mode of a screen already open.
bool VersusSelectBase::HasTwoControllers() {
  return (deviceCount ? deviceCount() : GamepadInput::DeviceCount()) > 1;
}

void VersusSelectBase::Show() {
  PopupBase::Show();
  Arrange(HasTwoControllers());
  // The layout has to be read before the cells are made, since AddCell uses the column count and
  // Finish restores the start index.
  SetUpFirst();
  SetUpSecond();
  if (dim) dim->set_color(kClear);
  // Guards against a second registration when Show is called again without a disable in between,
  // which would make one key press count twice. Without a registry the flag stays false, so a
  // later Show tries again.
  if (!handlers_added_) {
    if (auto registry = HandlerRegistry::Instance()) {
      // These name virtual methods, so a call through the pointer reaches the override in a
      // derived selection.
      registry->GetTable1().Add(HandlerRegistry::CommandHandler::Of(this, &VersusSelectBase::OnPressed), 0);
      registry->GetTable2().Add(HandlerRegistry::CommandHandler::Of(this, &VersusSelectBase::OnReleased), 0);
      handlers_added_ = true;
    }
  }
  SetHintsEnabled(0, true);
  SetHintsEnabled(1, true);
}

// Undoes the registration from Show, so the tables no longer hold handlers for a disabled panel.
// The pairs of object and method must be the same as those added there.
void VersusSelectBase::OnDisable() {
  if (!handlers_added_) return;
  handlers_added_ = false;
  auto registry = HandlerRegistry::Existing();
  if (!registry) return;
  registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &VersusSelectBase::OnPressed));
  registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &VersusSelectBase::OnReleased));
}

void VersusSelectBase::SetHintsEnabled(int player, bool enabled) {
  if (auto bar = hints[player == 1 ? 1 : 0]) {
    bar->SetEntryEnabled(kHintA, enabled);
    bar->SetEntryEnabled(kHintB, enabled);
  }
}

bool VersusSelectBase::IsReady(int side) const {
  if (side == 0 || side == 1) return ready_[side];
  return false;
}

// A ready side's cursor is frozen; the player has to undo the ready state before choosing again.
void VersusSelectBase::MoveCursor(int side, int dx, int dy, bool firstMove) {
  if (IsReady(side)) return;
  if (grid) grid->MoveCursor(side, dx, dy, cursorMoveDuration);
  // The navigation items' order is fixed once, at the first move.
  if (firstMove && !navigation_) navigation_ = true;
}

// Adds to the pending move rather than moving at once, so several presses in one frame become one
// slide. Code 4 twice and 7 once give {2, 1}, two right and one down; opposite directions cancel
// out.
void VersusSelectBase::QueueMove(int device, int code) {
  IntPair& move = pending_[SideOf(device)];
  switch (code) {
    case 4: case 8: case 12: ++move.First; break;
    case 5: case 9: case 13: --move.First; break;
    case 7: case 11: case 15: ++move.Second; break;
    case 6: case 10: case 14: --move.Second; break;
    default: break;
  }
}

void VersusSelectBase::ConfirmKey(int device, int code) {
  const int side = SideOf(device);
  if (code == 0) {
    ToggleReady(side, true);
  } else if (code == 1) {
    // Must come before the undo. Back looks at the ready flag, so for a ready player this press
    // just withdraws the choice; with the order reversed, the flag would be clear and the same
    // press would also leave the screen.
    BackPressed(side);
    ToggleReady(side, false);
  }
}

void VersusSelectBase::Back(int side) {
  if (!IsReady(side) && backCallback) backCallback();
}

void VersusSelectBase::SetReady(int side, bool value) {
  if (side != 0 && side != 1) return;
  // Repeating ready does nothing, which keeps the sound and the start from running twice.
  // Repeating not ready goes through, so callers can use it to clear the timer and the dimming.
  if (value && ready_[side]) return;
  Log::Debug("Versus side " + std::to_string(side) + (value ? " ready" : " not ready"));
  if (grid) grid->ShowReadyMark(side, value);
  if (value) SoundCues::Play9();
  ready_[side] = value;
  if (side == 1) SetHintsEnabled(1, !value);
  else SetHintsEnabled(0, !(value && two_controllers_));
  // With one controller player one's flag is enough to get here, even before player two has
  // chosen. The start callback still waits for both flags in Update.
  if (ready_[0] && (ready_[1] || !two_controllers_)) BothReady();
  // Must stay after the call above. With one controller, undoing side 1 leaves side 0 ready, so
  // the call above has just restarted the timer and the dimming, and this block stops them again.
  if (!value) {
    timer_ = -1.0f;
    if (dim) {
      dim->set_color(kClear);
      engine::tween::DOTween::Pause(dim.get());
    }
  }
}

// Clears the flags directly, so no sound plays and no hints change. The layout goes before the
// labels, which read the cursors' places. Setting the started flag keeps Populate from building
// the cells again.
void VersusSelectBase::Finish() {
  ready_[0] = ready_[1] = false;
  if (grid) grid->SetLayout(columns_, rows_, start_);
  RefreshLabels(0);
  RefreshLabels(1);
  started_ = true;
}

// Zero starts the count in Update; a negative timer means no start is pending. The tween lasts as
// long as the count, so the two end together.
void VersusSelectBase::DimForStart() {
  timer_ = 0.0f;
  if (dim) engine::tween::DOColor(Ref<engine::Graphic>(dim.get()), Color(0.0f, 0.0f, 0.0f, kDimAlpha), kDimSeconds);
}

// Does nothing while the popup is hidden. Changing the number of visible cursors withdraws both
// choices, and these calls reach the derived SetReady too.
void VersusSelectBase::ShowSecondCursor(bool visible) {
  if (!IsShown()) return;
  if (grid) grid->ShowCursor(1, visible);
  SetReady(0, false);
  SetReady(1, false);
}

void VersusSelectBase::Update() {
  if (timer_ >= 0.0f) {
    // With one controller the both-ready action also runs when player one readies and is undone
    // at once (the timer goes back to -1); the start waits for the dimming to end.
    const bool before = timer_ < kDimSeconds;
    timer_ += engine::Time::deltaTime();
    // Fires in the one frame that crosses the limit: from 0.98 a frame of 0.05 gives 1.03 and
    // calls back, and in the next frame the earlier test is already false. A withdrawn choice has
    // set the timer negative, so it does not get here.
    if (before && timer_ >= kDimSeconds && ready_[0] && ready_[1] && firstCallback) firstCallback();
  }
  for (int side = 0; side < 2; ++side) {
    IntPair move = pending_[side];
    if (move.First == 0 && move.Second == 0) continue;
    // The queue is emptied before the move, and a ready side's presses are dropped instead of
    // being replayed once the choice is undone.
    pending_[side] = {};
    MoveCursor(side, move.First, move.Second, true);
  }
}

void VersusSelectBase::OnPressed(int source, int device, int code) {
  (void)source;
  QueueMove(device, code);
}

void VersusSelectBase::OnReleased(int source, int device, int code) {
  (void)source;
  ConfirmKey(device, code);
}

// ---- fighter selection ----

void VersusFighterSelect::Show() {
  // The records must be in place before the base Show, which builds the cells and labels from
  // them.
  if (GameData::Exists()) records = GameData::Instance().Versus().fighters;
  VersusSelectBase::Show();
  turn_ = 0;
  for (auto& panel : sides) {
    if (panel) panel->ShowSubPanel(2);
  }
  if (!two_controllers_ && grid) {
    grid->PlaceCursor(1);
    if (sides[1]) sides[1]->ShowRecord(RecordAt(1));
  }
  // Comes last because it sets hints, instruction, bindings and banner for the mode, and clears
  // both ready flags through SetReady.
  ShowSecondCursor(two_controllers_);
}

// Without game data the default values of the layout apply.
void VersusFighterSelect::ReadLayout() {
  VersusLayout layout;
  if (GameData::Exists()) layout = GameData::Instance().Versus().layout;
  columns_ = layout.columns;
  rows_ = layout.rows;
  start_ = layout.startIndex;
  if (grid) grid->SetLayout(columns_, rows_, start_);
}

// Builds the cells once for the life of the panel. They are added in record order, so a cursor
// index is also an index into the records. A cell's look is fixed here, while the side panels test
// availability again when they refresh.
void VersusFighterSelect::Populate() {
  if (started_) return;
  for (auto& panel : sides) {
    if (panel) panel->Reset();
  }
  for (const auto& record : records) {
    const bool available = FighterAvailability::IsAvailable(record);
    auto cell = engine::GameObject::CreateWith<engine::RectTransform>(available ? "Cell" : "LockedCell", nullptr);
    cell->GetComponent<engine::RectTransform>()->set_sizeDelta(
        {VersusCursorGrid::kCellSize - 10.0f, VersusCursorGrid::kCellSize - 10.0f});
    if (available) {
      wp::Picture(*cell, ("ui/versus/" + record.imageName).c_str(), kAvailableCell);
      auto mark = wp::Child("Requirement", *cell, {24.0f, 24.0f}, {40.0f, 40.0f});
      mark->AddComponent<engine::Image>()->set_color(Color(0.95f, 0.75f, 0.20f, 1.0f));
      // Marks a fighter that has a lock requirement but is available all the same, either unlocked
      // or opened by one of the switches.
      mark->SetActive(record.HasLockRequirement());
    } else {
      wp::Picture(*cell, "ui/versus/locked", kLockedCell);
    }
    if (grid) grid->AddCell(*cell);
  }
  // The fighters' assets are loaded with the fight scene; nothing is preloaded here.
  preload_done_ = true;
  // Follows the panel resets, since its label refresh gives the emptied panels their first
  // records.
  Finish();
}

void VersusFighterSelect::RefreshSides() {
  for (auto& panel : sides) {
    if (panel) panel->RefreshSubPanels();
  }
}

void VersusFighterSelect::RefreshLabels(int side) {
  if (auto panel = sides[side == 1 ? 1 : 0]) panel->ShowRecord(RecordAt(side));
}

// Returns null when the cursor stands on an empty place. With 4 columns, 2 rows and 6 records,
// column 3 of row 1 is index 7, past the end; the panel then looks locked and the side cannot
// become ready. The pointer refers into the vector, so resizing the vector invalidates it.
const VersusFighterRecord* VersusFighterSelect::RecordAt(int side) const {
  if (!grid) return nullptr;
  const int index = grid->CursorIndex(side);
  if (index < 0 || index >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<std::size_t>(index)];
}

void VersusFighterSelect::MoveCursor(int side, int dx, int dy, bool firstMove) {
  if (IsReady(side)) return;
  VersusSelectBase::MoveCursor(side, dx, dy, firstMove);
  // The grid has already stored the new place, so the panel changes as the slide begins.
  if (auto panel = sides[side == 1 ? 1 : 0]) panel->ShowRecord(RecordAt(side));
}

bool VersusFighterSelect::IsCursorFighterAvailable(int side) const {
  const VersusFighterRecord* record = RecordAt(side);
  return record && FighterAvailability::IsAvailable(*record);
}

std::string VersusFighterSelect::CursorFighterId(int side) const {
  const VersusFighterRecord* record = RecordAt(side);
  return record ? record->id : std::string();
}

// Draws with repetition until an available fighter comes up, skipping the entry that itself stands
// for a random choice.
std::string VersusFighterSelect::RandomAvailableFighterId() const {
  if (records.empty()) {
    Log::Error("No versus fighters to choose from");
    return {};
  }
  const int count = static_cast<int>(records.size());
  for (int examined = 0;; ++examined) {
    const int index = engine::Random::Range(0, count);
    // Bounds the loop when nothing qualifies. Draws 0 to 1000 are examined, and the next one gives
    // up and returns the first record, whether or not it is available.
    if (examined >= kMaxDraws) {
      Log::Error("No available versus fighter was drawn");
      return records.front().id;
    }
    const auto& record = records[static_cast<std::size_t>(index)];
    if (FighterAvailability::IsAvailable(record) && record.id != kRandomChoiceId) return record.id;
  }
}

// The fighter id matters just for the random product, where the lookup supplies the candidates, or
// an empty list when no lookup is set. Otherwise the result is the panel's own product as a single
// entry.
std::vector<std::string> VersusFighterSelect::ProductFor(const std::string& fighterId, int side) const {
  auto panel = sides[side == 1 ? 1 : 0];
  const std::string product = panel ? panel->CurrentProduct() : std::string();
  if (product == VersusSidePanel::kRandomProduct) {
    return findProducts ? findProducts(fighterId) : std::vector<std::string>{};
  }
  return {product};
}

void VersusFighterSelect::ShowInstruction(const char* alias) {
  // Kept apart from the label, so the current instruction can be read even when no label is
  // attached.
  instruction_alias_ = alias;
  if (instruction) instruction->SetAliasValue(alias);
}

void VersusFighterSelect::TweenHighlight(int side, const Color& colour) {
  auto panel = sides[side];
  if (!panel || !panel->highlight) return;
  Ref<engine::Graphic> graphic(panel->highlight.get());
  // Stops the previous colour change first, since quick undo and confirm would otherwise leave two
  // tweens writing the same colour.
  engine::tween::DOKill(graphic);
  engine::tween::DOColor(graphic, colour, 0.5f);
}

void VersusFighterSelect::ShowSecondCursor(bool visible) {
  VersusSelectBase::ShowSecondCursor(visible);
  if (!IsShown()) return;
  for (const auto& bar : hints) {
    (void)bar;  // the bars show every entry of both players; nothing to switch
  }
  if (visible) {
    if (sides[1] && sides[1]->highlight) sides[1]->highlight->set_color(Color::white());
    RefreshLabels(1);
    ShowInstruction(kInstructionA);
  } else {
    RefreshLabels(1);
    if (sides[1] && sides[1]->highlight) sides[1]->highlight->set_color(VersusSidePanel::kGrey);
    if (sides[1]) sides[1]->ShowSubPanel(2);
    ShowInstruction(kInstructionB);
  }
  if (sides[0]) sides[0]->BindDevice(VersusSettings::playerOne.device);
  if (sides[1]) {
    // Set after the base call, whose SetReady calls also write this flag.
    sides[1]->keyInputEnabled = visible;
    if (visible) sides[1]->BindDevice(VersusSettings::playerTwo.device);
  }
  for (auto& panel : sides) {
    if (panel) panel->SetReadyVisual(false);
  }
  if (readyBanner) readyBanner->SetActive(!visible);
}

void VersusFighterSelect::OnPressed(int source, int device, int code) {
  (void)source;
  // In the second turn player one's device acts for player two. With the default bindings, device
  // 0 becomes 1, which SideOf and the panel choice below map to side 1.
  if (!two_controllers_ && turn_ == 1) device = 1;
  QueueMove(device, code);
  if (auto panel = sides[device == VersusSettings::playerOne.device ? 0 : 1]) panel->OnKeyDown(code);
}

void VersusFighterSelect::OnReleased(int source, int device, int code) {
  (void)source;
  if (!two_controllers_ && turn_ == 1) device = 1;
  // Confirming may change the turn, but the device was settled above, so the key release still
  // goes to the panel that was choosing when the key came up.
  ConfirmKey(device, code);
  if (auto panel = sides[device == VersusSettings::playerOne.device ? 0 : 1]) panel->OnKeyUp(code);
}

void VersusFighterSelect::BackPressed(int side) {
  if (sides[1]) sides[1]->ShowSubPanel(2);
  // With one controller the second turn arrives as side 1, which is not ready yet, and Back would
  // leave the screen. Taking side 0 instead finds player one ready, so the press just returns to
  // his turn; leaving needs both flags clear.
  if (!two_controllers_) side = ready_[1] ? 1 : 0;
  Back(side);
}

void VersusFighterSelect::ToggleReady(int side, bool value) {
  if (two_controllers_) {
    // An empty place or a locked fighter refuses the press, with no sound and no change.
    if (!MayReady(side)) return;
    SetReady(side, value);
    if (auto panel = sides[side == 1 ? 1 : 0]) {
      panel->SetReadyVisual(value);
      panel->ShowSubPanel(2);
    }
    return;
  }
  if (value) {
    const int current = turn_;
    if (!MayReady(current)) return;
    SetReady(current, true);
    if (auto panel = sides[current]) {
      panel->SetReadyVisual(true);
      panel->ShowSubPanel(2);
    }
    if (current == 0) {
      // Readying player one alone has already started the transition through BothReady. The timer
      // is stopped here and the dimming finished and cleared, because player two has yet to
      // choose.
      timer_ = -1.0f;
      if (dim) {
        engine::tween::DOKill(Ref<engine::Graphic>(dim.get()), true);
        dim->set_color(kClear);
      }
      turn_ = 1;
      // Puts the second cursor at the start index, so the label refresh below has to follow it.
      if (grid) grid->ShowCursor(1, true);
      if (readyBanner) readyBanner->SetActive(false);
      ShowInstruction(kInstructionC);
      TweenHighlight(1, Color::white());
      RefreshLabels(1);
    }
    return;
  }
  if (!ready_[0]) return;
  if (ready_[1]) {
    // Withdraws player two's choice and keeps the turn with him; a further back press then returns
    // to player one.
    SetReady(turn_, false);
    if (auto panel = sides[side == 1 ? 1 : 0]) panel->SetReadyVisual(false);
    return;
  }
  if (turn_ == 1) {
    turn_ = 0;
    TweenHighlight(1, VersusSidePanel::kGrey);
    if (grid) {
      grid->ShowCursor(1, false);
      // Sends player one's cursor to the start index too, so his earlier pick is not kept. The
      // labels are refreshed after both cursors have moved.
      grid->ShowCursor(0, true);
    }
    RefreshLabels(0);
    RefreshLabels(1);
    if (readyBanner) readyBanner->SetActive(true);
    ShowInstruction(kInstructionB);
    SetReady(0, false);
    if (sides[0]) sides[0]->SetReadyVisual(false);
  }
}

// The base call comes first because the key routing below depends on the flags it updates. With
// one controller side 1 takes keys once player one is ready, and listens to player one's device
// for that turn.
void VersusFighterSelect::SetReady(int side, bool value) {
  VersusSelectBase::SetReady(side, value);
  if (sides[0]) sides[0]->keyInputEnabled = !ready_[0];
  if (sides[1]) {
    sides[1]->keyInputEnabled = two_controllers_ ? !ready_[1] : ready_[0];
    sides[1]->BindDevice(!two_controllers_ && ready_[0] ? VersusSettings::playerOne.device
                                                         : VersusSettings::playerTwo.device);
  }
}

// Does not start the fight itself: Update calls back when the timer runs out, which leaves time to
// withdraw.
void VersusFighterSelect::StartTransition() {
  DimForStart();
  for (auto& panel : sides) {
    if (panel) panel->PlayReadyAnimation();
  }
  if (!two_controllers_ && sides[1]) sides[1]->BindDevice(VersusSettings::playerOne.device);
}


Ref<VersusFighterSelect> VersusFighterSelect::Build(engine::Transform* parent) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("VersusSelect", parent);
  root->GetComponent<engine::RectTransform>()->set_sizeDelta({1280.0f, 720.0f});
  // Inactive while the references are wired up; the screen appears through Show.
  root->SetActive(false);
  auto select = root->AddComponent<VersusFighterSelect>();
  auto gridObject = wp::Child("Grid", *root, {600.0f, 400.0f}, {0.0f, 60.0f});
  auto grid = gridObject->AddComponent<VersusCursorGrid>();
  // Shifted left by 180 so that four columns of 120 are centred, at -180, -60, 60 and 180. The
  // cursor layer needs the same offset, or the cursors would stand beside their cells.
  grid->content = wp::Child("Content", *gridObject, {600.0f, 400.0f}, {-180.0f, 0.0f})->GetComponent<engine::RectTransform>();
  // The cursors draw over the cells: a layer of their own after the content.
  auto cursorLayer = wp::Child("Cursors", *gridObject, {600.0f, 400.0f}, {-180.0f, 0.0f});
  for (int side = 0; side < 2; ++side) {
    auto cursor = wp::Child(side == 0 ? "CursorOne" : "CursorTwo", *cursorLayer,
                            {VersusCursorGrid::kCellSize, VersusCursorGrid::kCellSize}, {0.0f, 0.0f});
    cursor->AddComponent<engine::Image>()->set_color(kCursorColours[side]);
    grid->cursors[side] = cursor->GetComponent<engine::RectTransform>();
    // The ready badge sits on the cell's upper corner, clear of the fighter's face.
    auto mark = wp::Child("ReadyMark", *cursor, {44.0f, 44.0f}, {40.0f, 40.0f});
    wp::Picture(*mark, kReadySprite, kReadyColour)->set_raycastTarget(false);
    mark->SetActive(false);
    grid->readyMarks[side] = mark;
  }
  select->grid = grid;
  for (int side = 0; side < 2; ++side) {
    // Centred 480 to either side, a panel 300 wide spans 330 to 630, which clears the 600-wide
    // grid and stays inside the half width of 640.
    auto panelObject = wp::Child(side == 0 ? "SideOne" : "SideTwo", *root, {300.0f, 500.0f},
                                 {side == 0 ? -480.0f : 480.0f, 0.0f});
    wp::Picture(*panelObject, wp::kPanelSprite, wp::kPanel);
    auto panel = panelObject->AddComponent<VersusSidePanel>();
    panel->side = side;
    auto icon = wp::Child("Icon", *panelObject, {200.0f, 200.0f}, {0.0f, 80.0f});
    auto picture = icon->AddComponent<ResolutionImage>();
    picture->SetPrefix("ui/");
    // The highlight and the icon are the same image, so the grey tint falls on the fighter's
    // picture.
    panel->highlight = picture;
    panel->icon = picture;
    // What the ready animation lifts: the panel's ready flag holder, off the panel until then.
    auto lift = wp::Child("Lift", *panelObject, {280.0f, 60.0f}, {0.0f, -400.0f});
    panel->animated = lift->transform();
    // One of the two shows the fighter's name: an available fighter's, or a locked one's over
    // the lock's caption.
    panel->availableObject = wp::Child("Available", *panelObject, {280.0f, 120.0f}, {0.0f, -110.0f});
    panel->nameLabel = wp::Label(*wp::Child("Name", *panel->availableObject, {280.0f, 60.0f}, {0.0f, 30.0f}), 36);
    // Shares its place with the available object, which works because ShowRecord activates one and
    // deactivates the other.
    panel->lockedObject = wp::Child("Locked", *panelObject, {280.0f, 120.0f}, {0.0f, -110.0f});
    panel->lockedLabel = wp::Label(*wp::Child("Name", *panel->lockedObject, {280.0f, 60.0f}, {0.0f, 30.0f}), 36);
    auto lockedCaption = wp::Label(*wp::Child("Caption", *panel->lockedObject, {280.0f, 40.0f}, {0.0f, -30.0f}), 24);
    lockedCaption->SetAlias(kLockedAlias);
    lockedCaption->set_color(kLockedTextColour);
    auto ready = wp::Child("Ready", *panelObject, {180.0f, 56.0f}, {0.0f, -200.0f});
    panel->readyMark = wp::Picture(*ready, kReadyPlateSprite, kReadyColour);
    auto badge = wp::Child("Badge", *ready, {40.0f, 40.0f}, {-58.0f, 0.0f});
    wp::Picture(*badge, kReadySprite, kReadyColour)->set_raycastTarget(false);
    wp::Label(*wp::Child("Caption", *ready, {110.0f, 50.0f}, {22.0f, 0.0f}), 28)->SetAlias(kReadyAlias);
    ready->SetActive(false);
    select->sides[side] = panel;
  }
  auto banner = wp::Child("ReadyBanner", *root, {600.0f, 60.0f}, {0.0f, -240.0f});
  wp::Picture(*banner, kBannerSprite, kBannerColour);
  wp::Label(*wp::Child("Caption", *banner, {560.0f, 50.0f}, {0.0f, 0.0f}), 26)->SetAlias(kBannerAlias);
  select->readyBanner = banner;
  // Above the fighters' row, between the side panels: clear of the dimmed tab bar below.
  select->instruction = wp::Label(*wp::Child("Instruction", *root, {900.0f, 60.0f}, {0.0f, 170.0f}), 36);
  // Added last and as large as the root, so that it covers the grid and panels.
  auto dimObject = wp::Child("Dim", *root, {1280.0f, 720.0f}, {0.0f, 0.0f});
  select->dim = dimObject->AddComponent<engine::Image>();
  select->dim->set_color(kClear);
  // The image stays in place even when transparent, and would otherwise catch pointer input meant
  // for what lies beneath.
  select->dim->set_raycastTarget(false);
  return select;
}

}  // namespace riposte
