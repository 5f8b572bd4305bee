/*
 * Lists the player's moves as rows, fills each row's cell as the scroller asks for it, and
 * describes a chosen move in a panel. Building the rows copies the moves, sorted and marked as
 * new, from the move list and the profile; the scroller's indices then point into that copy.
 * Focusing a row activates its cell, which passes the selection to the collection screen. The
 * profile's list of new ids is shared state: showing the tab empties it of unlocked moves, while
 * the copied marks stay until the rows are built again.
 */
#include "screens/collection/moves_tab.h"

#include <algorithm>

#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/collection/collection_screen.h"
#include "ui/collection_ui_settings.h"
#include "ui/text/localization.h"
#include "ui/widgets/ui_element.h"

namespace riposte {
namespace {

// Despite the getter's name, an id in this list counts as still new: MarkAllSeen takes ids out of
// it. Without a profile nothing is new.
bool IsNewMove(const std::string& id) {
  const auto& profile = GameData::Profile();
  if (!profile) return false;
  const std::vector<std::string>& names = profile->GetSeenNames();
  return std::find(names.begin(), names.end(), id) != names.end();
}

float HeightOf(const engine::Component* part) {
  if (part == nullptr) return 0.0f;
  auto rect = engine::RefCast<engine::RectTransform>(part->transform());
  return rect ? rect->rect().height : 0.0f;
}

void MovesTabSetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// ---- cell

void MoveCell::SetRecord(const std::string& imageName, const LoadoutMove& entry) {
  // Cells are bound again for other moves, so the title and icons of the previous entry are hidden
  // before anything of the new one is shown.
  SetupPulse();
  entry_ = entry;
  has_entry_ = true;
  MovesTabSetActive(iconRoot, false);
  if (titleLabel) titleLabel->gameObject()->SetActive(false);
  const LimitPair limits = CollectionUiSettings::ImageLimits();
  // The settings give limits on a 0 to 255 scale, while the pulse works with alpha from 0 to 1: 51
  // becomes 0.2.
  SetImageLimits(limits.first / 255.0f, limits.second / 255.0f);
  is_new_ = entry.isNew;
  SetImageFolder(kImageFolder);
  SetImageName(imageName);
  ShowImage();
  SetOpen(true);

  // Runs even when the new move has no input, or the previous move's icons would stay in the list.
  MoveInputIcon::DestroyIcons(icons_);
  const MoveInputData* input = entry.definition ? entry.definition->input.get() : nullptr;
  if (input != nullptr && iconRoot) MoveInputIcon::BuildIcons(*input, iconPrefab, iconRoot->transform(), icons_);
  MovesTabSetActive(iconRoot, input != nullptr);

  if (titleLabel && !entry.titleAlias.empty()) {
    titleLabel->gameObject()->SetActive(true);
    titleLabel->SetAlias(entry.titleAlias);
  }
}

std::vector<float> MoveCell::EffectPercentages(const LoadoutMove& entry) {
  std::vector<float> shares;
  if (!entry.definition) return shares;
  for (const MoveEffect& effect : entry.definition->effects) {
    // The values are fractions, such as 0.25; PercentText does the scaling to percent.
    if (effect.kind == kShareEffectKind) shares.push_back(effect.value);
  }
  return shares;
}

// Two independent pulses share one counter: the glow depends on the pulsing state, the picture on
// the new mark.
void MoveCell::PulseStep() {
  PulseCell::PulseStep();
  if (is_new_) ImagePulse();
}

void MoveCell::OnDestroy() {
  MoveInputIcon::DestroyIcons(icons_);
  PulseCell::OnDestroy();
}

// ---- row

void MoveRow::Bind(const LoadoutMove& entry, const engine::Ref<CollectionTabList>& list) {
  SetList(list);
  if (!cell) return;
  cell->SetOwner(engine::Ref<engine::Component>(this));
  cell->transform()->set_localPosition({kCellX, 0.0f, 0.0f});
  // A reused row is bound many times; removing the listener first keeps one click from being
  // reported more than once.
  cell->onClick().RemoveListener(this, &MoveRow::OnCellClicked);
  cell->onClick().AddListener(this, &MoveRow::OnCellClicked);
  cell->SetRecord(entry.imageName, entry);
}

void MoveRow::OnDestroy() {
  ClearListeners();
  if (cell) cell->ClearHandlers();
  ScrollerCell::OnDestroy();
}

// ---- list

std::vector<LoadoutMove> MovesTab::Ordered(std::vector<LoadoutMove> moves, const std::vector<std::string>& newIds) {
  // A stable sort keeps ties in place: orders 2, 1, 2 become 1, 2, 2 with the two 2s still in
  // their first sequence.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const LoadoutMove& a, const LoadoutMove& b) { return a.order < b.order; });
  for (LoadoutMove& move : moves) {
    move.isNew = std::find(newIds.begin(), newIds.end(), move.id) != newIds.end();
  }
  return moves;
}

void MovesTab::Init() {
  CollectionTabList::Init();
  RestoreFocus();
}

void MovesTab::BuildRows() {
  const auto& profile = GameData::Profile();
  moves_ = Ordered(MoveList::Instance().OfKind(MoveList::kShownKind),
                   profile ? profile->GetSeenNames() : std::vector<std::string>());
}

void MovesTab::OnCellFocused(const engine::Ref<ScrollerCell>& cell) {
  if (!cell) return;
  CollectionTabList::OnCellFocused(cell);
  auto row = engine::RefCast<MoveRow>(cell);
  // This selects the cell on the screen before the event's listeners hear of the focus.
  if (row && row->cell) row->cell->Activate();
  cell_event_.Invoke(row);
}

float MovesTab::GetCellSize(ScrollerView&, int) { return PrefabCellHeight(); }

engine::Ref<ScrollerCell> MovesTab::GetCellView(ScrollerView& view, int index) {
  auto row = view.GetCell<MoveRow>(index);
  // An index outside the moves gives back the cell as it is, without binding it, and so does a
  // missing row.
  if (!row || index < 0 || index >= static_cast<int>(moves_.size())) return row;
  row->Bind(moves_[static_cast<size_t>(index)], engine::Ref<CollectionTabList>(this));
  return row;
}

int MovesTab::IndexOfId(const std::string& id) const {
  for (size_t i = 0; i < moves_.size(); ++i) {
    if (moves_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// True means the id is listed and the jump was asked for. The cell is activated here just when its
// row is already visible after the jump call.
bool MovesTab::FocusById(const std::string& id, float duration) {
  const int index = IndexOfId(id);
  if (index < 0) return false;
  JumpTo(index, duration);
  if (auto row = scroller ? engine::RefCast<MoveRow>(scroller->GetVisibleCell(index)) : nullptr; row && row->cell) {
    row->cell->Activate();
  }
  return true;
}

bool MovesTab::FocusFirstUnlocked(float duration) {
  for (size_t i = 0; i < moves_.size(); ++i) {
    // Asks the profile now instead of reading isNew, which holds the state from when the rows were
    // built.
    if (!IsNewMove(moves_[i].id)) continue;
    if (static_cast<int>(i) >= Count()) return false;
    JumpTo(static_cast<int>(i), duration);
    return true;
  }
  return false;
}

void MovesTab::MarkAllSeen() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  // Walks the unlock list, not moves_, so a move marked new is cleared even if this tab does not
  // list it. The isNew copies in moves_ do not change.
  for (const LoadoutMove& move : MoveList::Instance().OfKind(MoveList::kUnlockKind)) {
    if (IsNewMove(move.id)) profile->RemoveSeenName(move.id, false);
  }
  profile->RequestSave(false);
}

// 0 steps back and 1 steps on; another value, or a marked game object, refuses the step. True does
// not promise that the focus moved.
bool MovesTab::Move(int direction) {
  if (direction != 0 && direction != 1) return false;
  if (MarkerFlag::IsMarked(gameObject().get())) return false;
  if (direction == 0) {
    JumpToPrevious(kStepSeconds);
  } else {
    JumpToNext(kStepSeconds);
  }
  return true;
}

// ---- detail panel

void MoveDetailPanel::Start() {
  if (!titleLabel) return;
  // Remembers the title's place from the prefab, since Show moves the title and needs this place
  // to put it back.
  const engine::Vector3 at = titleLabel->transform()->localPosition();
  title_x_ = at.x;
  title_y_ = at.y;
}

std::string MoveDetailPanel::PercentText(const std::string& prefix, const std::vector<float>& percentages) {
  std::string text;
  for (size_t i = 0; i < percentages.size(); ++i) {
    if (i > 0) text += kShareSeparator;
    // With percentages {0.25, 0.5} the prefix is repeated before 25 and before 50, with the
    // separator in between.
    text += prefix + engine::FormatFloat(percentages[i] * 100.0f);
  }
  return text;
}

void MoveDetailPanel::Show(const LoadoutMove& entry, const std::vector<float>& percentages) {
  entry_ = entry;
  has_entry_ = true;
  percentages_ = percentages;
  if (titleLabel) {
    titleLabel->gameObject()->SetActive(!entry.descriptionAlias.empty());
    if (!entry.descriptionAlias.empty()) titleLabel->SetAlias(entry.descriptionAlias);
  }
  const bool shares = !percentages.empty();
  if (percentLabel) {
    percentLabel->gameObject()->SetActive(shares);
    if (shares) percentLabel->SetText(PercentText(Localization::Get(kShareAlias), percentages));
  }
  MovesTabSetActive(previewButton, entry.definition && entry.definition->preview);
  if (!titleLabel) return;
  if (shares && percentLabel) {
    // Heights are read after both texts are set. With 60 and 200 the sum is below the limit, so y
    // is 60 * 0.5 - 20 = 10; with 150 and 300 the sum of 450 gives the fixed 155.
    const float h1 = HeightOf(percentLabel.get());
    const float h2 = HeightOf(titleLabel.get());
    const float y = h1 + h2 >= kTallLimit ? kTallTitleY : h1 * 0.5f - 20.0f;
    titleLabel->transform()->set_localPosition({0.0f, y, 0.0f});
  } else {
    titleLabel->transform()->set_localPosition({title_x_, title_y_, 0.0f});
  }
}

void MoveDetailPanel::OnPreview() {
  // The button's own active flag carries Show's decision that the move has a preview, so a hidden
  // button also blocks this call.
  if (!has_entry_ || !previewButton || !previewButton->activeSelf()) return;
  if (auto screen = CollectionScreen::Instance()) screen->ShowMovePreview(entry_);
}

}  // namespace riposte
