/*
 * Builds the clan row prefab in code, fills rows with clans and draws a clan list through a pooled
 * layout. LayoutClanRows takes a row from the layout, calls Fill and then SetVisible; that order
 * matters, because SetVisible draws the emblem from the clan that Fill stored. Rows are reused, so
 * Fill must overwrite or hide what an earlier clan left behind. ExpandRow works on the row spawned
 * last, which LayoutClanRows remembers between the two calls.
 */
#include "online/seasons/clan_leaderboard_row.h"
#include "ui/prefab_kit.h"
#include "ui/text/server_text.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/sound/sound_cues.h"
#include "core/util/transform_extensions.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_texts.h"
#include "online/clans/clan_utils.h"
#include "online/player_state.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/seasons/season_parts.h"
#include "online/seasons/season_texts.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "protocol/clan_messages.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"
#include "ui/text/number_text.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {

namespace sp = season_parts;
namespace st = season_texts;

namespace {

const engine::Color kDark(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f);
constexpr float kEmblemScale = 0.5f;

// Runs as the builder registered for the prefab path. Everything visible hangs under Content, not
// under the root, because SetContent hands the base class one transform to show and hide.
void BuildClanRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ClanLeaderboardRow::kWidth, ClanLeaderboardRow::kHeight});
  auto row = root.AddComponent<ClanLeaderboardRow>();
  // What scrolls in and out of view; the row's object keeps its place in the layout.
  auto content = prefab_kit::Child(root, "Content", {ClanLeaderboardRow::kWidth, ClanLeaderboardRow::kHeight}, {0.0f, 0.0f});
  content->AddComponent<engine::Image>()->set_color(engine::Color(0.80f, 0.84f, 0.90f, 1.0f));
  row->SetContent(content->transform());
  // The row is its own button, so a tap anywhere on it can open the clan.
  row->openButton = row;
  row->placeLabel = sp::Text("Place", *content, {90.0f, 60.0f}, {-380.0f, 0.0f}, 28, kDark);
  // The medal lies on the same spot as the place number; SetPlace makes sure that only one of them
  // shows.
  row->medalImage = prefab_kit::Child(*content, "Medal", {56.0f, 56.0f}, {-380.0f, 0.0f})->AddComponent<ResolutionImage>();
  row->medalImage->SetPrefix("");
  row->emblemHolder = prefab_kit::Child(*content, "Emblem", {60.0f, 60.0f}, {-300.0f, 0.0f});
  row->nameLabel = sp::Text("Name", *content, {360.0f, 60.0f}, {-70.0f, 0.0f}, 28, kDark);
  row->membersLabel = sp::Text("Members", *content, {130.0f, 60.0f}, {190.0f, 0.0f}, 24, kDark);
  row->ratingLabel = sp::Text("Rating", *content, {140.0f, 60.0f}, {340.0f, 0.0f}, 28, kDark);
  // The x is -860 / 2 + 4 = -426, which sets the 8 wide strip flush with the row's left edge.
  row->ownMarker = prefab_kit::Child(*content, "Own", {8.0f, ClanLeaderboardRow::kHeight}, {-ClanLeaderboardRow::kWidth / 2.0f + 4.0f, 0.0f});
  row->ownMarker->AddComponent<engine::Image>()->set_color(engine::Color(0.60f, 0.20f, 0.10f, 1.0f));
  // The y is -70 / 2 + 2 = -33, a 4 high line along the bottom of a row of normal height.
  row->expandedView = prefab_kit::Child(*content, "Expanded", {ClanLeaderboardRow::kWidth, 4.0f}, {0.0f, -ClanLeaderboardRow::kHeight / 2.0f + 2.0f});
  row->expandedView->AddComponent<engine::Image>()->set_color(engine::Color(0.89f, 0.69f, 0.19f, 1.0f));
  // These three start hidden; Fill, Expand and SetPlace switch them on when they apply.
  row->ownMarker->SetActive(false);
  row->expandedView->SetActive(false);
  row->medalImage->gameObject()->SetActive(false);
}

}  // namespace

// Place 1 reads index 0 and place 3 index 2. The range test keeps 0, negative places and 4 upwards
// from indexing outside the icons.
const char* LeaderboardMedalIcon(std::int32_t place) {
  return place >= 1 && place <= 3 ? st::kMedalIcons[place - 1] : nullptr;
}

// The builder is registered on the first call only; later calls instantiate from the same prefab.
engine::Ref<ClanLeaderboardRow> ClanLeaderboardRow::MakeTemplate(engine::GameObject& parent) {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, "ClanRowTemplate", BuildClanRow);
  // The pools copy what comes from a prefab.
  auto copy = engine::Object::Instantiate(engine::Prefabs::Template(kPrefabPath), parent.transform(), false);
  // The template serves only as a source for copies, so it must not show up as a row itself.
  copy->SetActive(false);
  return copy->GetComponent<ClanLeaderboardRow>();
}

// May be called again and again on one pooled row. The row shares ownership of the clan, which
// keeps the record alive for a later tap or emblem update.
void ClanLeaderboardRow::Fill(std::int32_t place, std::shared_ptr<const protocol::ShortClan> clan) {
  // Takes back an earlier Expand: without it a reused row would stay 100 high instead of 70.
  SetSize(kWidth, kHeight);
  clan_ = std::move(clan);
  if (expandedView) expandedView->SetActive(false);
  if (!clan_) {
    // A spacer: nothing of an earlier clan stays on it.
    if (placeLabel) placeLabel->SetText("");
    if (medalImage) medalImage->gameObject()->SetActive(false);
    if (nameLabel) nameLabel->SetText("");
    if (ratingLabel) ratingLabel->SetText("");
    if (membersLabel) membersLabel->SetText("");
    if (ownMarker) ownMarker->SetActive(false);
    if (emblemHolder) emblemHolder->SetActive(false);
    return;
  }
  if (openButton) {
    // Without this each refill of a pooled row would add one more listener, and a single tap would
    // open the clan several times.
    openButton->onClick().RemoveAllListeners();
    openButton->onClick().AddListener([this] { OpenClan(); });
  }
  SetPlace(place);
  if (ownMarker) ownMarker->SetActive(clan_->get_clan_id() == PlayerState::GetClanId());
  if (ratingLabel) ratingLabel->SetText(NumberText::FormatCompact(clan_->get_rating()));
  if (nameLabel) ServerText::Show(*nameLabel, clan_->get_name().value_or(""));
  // Shows members against capacity: 12 members at a level that allows 30 give 12, the separator,
  // then 30.
  if (membersLabel) {
    membersLabel->SetText(engine::FormatInt(clan_->get_member_count()) + st::kMemberSeparator +
                          engine::FormatInt(static_cast<std::int64_t>(ClanUtils::GetMaxMembers(clan_->get_level()))));
  }
  // Only the holder is switched on here; the emblem is made or changed by SetVisible, so a row
  // that is never shown costs none.
  if (emblemHolder) emblemHolder->SetActive(true);
}

// With place 2 the medal shows and the number is cleared, with place 4 the number shows alone, and
// with 0 or below the no-place text stands there.
void ClanLeaderboardRow::SetPlace(std::int32_t place) {
  place_ = place;
  if (placeLabel) placeLabel->SetText(place > 0 ? engine::FormatInt(place) : std::string(st::kNoPlace));
  const char* medal = LeaderboardMedalIcon(place);
  if (medalImage) {
    medalImage->gameObject()->SetActive(medal != nullptr);
    if (medal) medalImage->SetPath(medal);
  }
  // The medal stands for the number.
  if (placeLabel && medal) placeLabel->SetText("");
}

// A spacer is hidden even when asked to show. The emblem is left alone while the row or one of its
// parents is inactive, so it is brought up to date only by a later call made when the row is
// active.
void ClanLeaderboardRow::SetVisible(bool visible) {
  PanelBase::SetVisible(visible && clan_ != nullptr);
  if (!visible || !clan_ || !gameObject()->activeInHierarchy()) return;
  UpdateEmblem();
}

// Needs a clan, which SetVisible has checked. The emblem view is kept across refills: the same
// icon code changes nothing, another code repaints the view, and only the first call creates one.
void ClanLeaderboardRow::UpdateEmblem() {
  const std::string code = clan_->get_icon().value_or("");
  if (emblem_ && !emblem_->IsChanged(code, 0)) return;
  ++emblemUpdates_;
  if (!emblem_) {
    // Clears whatever the holder contains, so that the new emblem is its only child.
    if (emblemHolder) TransformExtensions::DestroyChildren(*emblemHolder->transform());
    emblem_ = ClanUtils::CreateClanIcon(emblemHolder ? emblemHolder->transform() : transform(), code, 0, kEmblemScale);
  } else {
    ClanUtils::SetClanIcon(*emblem_, code, 0, kEmblemScale);
  }
}

// Raises the height from 70 to 100 and shows the line; the next Fill undoes both.
void ClanLeaderboardRow::Expand() {
  if (expandedView) expandedView->SetActive(true);
  SetSize(kWidth, kExpandedHeight);
}

bool ClanLeaderboardRow::IsExpanded() const { return expandedView && expandedView->activeSelf(); }

// A spacer neither opens anything nor clicks. The click sounds even when there is no clan manager
// to open the window.
void ClanLeaderboardRow::OpenClan() {
  if (!clan_) return;
  if (const auto clans = ClanManager::Current()) clans->ViewClan(clan_->get_clan_id());
  SoundCues::PlayClick(1.0f);
}

// ---- the list's view over a layout ----

LayoutClanRows::LayoutClanRows(engine::Ref<LeaderboardListView> owner, engine::Ref<LayoutContainer> layout,
                               engine::Ref<ClanLeaderboardRow> rowTemplate)
    : owner_(std::move(owner)), layout_(std::move(layout)), template_(std::move(rowTemplate)) {}

// A missing owner or layout counts as closing too, not just an owner marked destroyed.
bool LayoutClanRows::IsClosing() const { return !owner_ || owner_->IsDestroyed() || !layout_; }

// A list of 5 prepares 5 rows, a list of 1000 prepares 32.
void LayoutClanRows::PrepareRows(std::int32_t count) {
  if (!layout_ || !template_) return;
  layout_->RegisterPrefab(st::kClanRowKey, template_);
  // A screenful made ready at once; the rest are made as the fill's steps reach them, within
  // their frames' time, rather than thousands of rows in the first frame.
  layout_->SpawnByKey(std::min(count, kPreparedRows), st::kClanRowKey);
}

// The remembered row is dropped first, so that if no row can be made, a following ExpandRow does
// nothing instead of expanding the previous row.
void LayoutClanRows::SpawnRow(std::int32_t, const ClanLeaderboardList::Entry& entry) {
  last_ = engine::Ref<ClanLeaderboardRow>();
  if (!layout_ || !template_) return;
  // Repeated here so that spawning does not depend on PrepareRows having run.
  layout_->RegisterPrefab(st::kClanRowKey, template_);
  auto row = engine::RefCast<ClanLeaderboardRow>(layout_->CreateChild(true, st::kClanRowKey));
  if (!row) return;
  // Must come before SetVisible, which skips the emblem of an inactive row.
  if (!row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
  row->Fill(entry.place, entry.clan);
  row->SetVisible(true);
  last_ = row;
}

// The index is ignored: the row expanded is the one from the latest SpawnRow, so call this before
// spawning the next.
void LayoutClanRows::ExpandRow(std::int32_t) {
  if (last_) last_->Expand();
}

void LayoutClanRows::RestoreScroll(float offset) {
  if (layout_) layout_->SetScrollOffset(offset);
}

// The row is forgotten before the layout takes it back, so that ExpandRow cannot resize a row
// lying in the pool.
void LayoutClanRows::ClearRows() {
  last_ = engine::Ref<ClanLeaderboardRow>();
  if (layout_) layout_->ReleaseAll();
}

// No value for a layout without children, so that an empty list is not mistaken for one scrolled
// to offset 0.
std::optional<float> LayoutClanRows::ScrollOffset() const {
  if (!layout_ || layout_->transform()->childCount() == 0) return std::nullopt;
  return layout_->GetScrollOffset();
}

}  // namespace riposte
