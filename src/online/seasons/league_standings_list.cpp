/*
 * Fills a layout container with the row views of one league. SetLeague stores the message and
 * Rebuild asks the player cache for records; the answer arrives in OnPlayers, which rebuilds rows_
 * and zones_ and starts SpawnRows. CreateRow reads both vectors by index, on later frames too when
 * the spawn is split into batches. The alive_ flag guards the cache callback and the spawn step,
 * which can both run after the call that created them has returned.
 */
#include "online/seasons/league_standings_list.h"

#include <random>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_players.h"
#include "online/player_state.h"
#include "online/seasons/league_row_view.h"
#include "online/seasons/season_texts.h"
#include "online/session/session_context.h"
#include "platform/engine/number_format.h"
#include "content/rules/settings_sections.h"
#include "online/seasons/season_parts.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "rules/ui_tuning.h"
#include "ui/widgets/selectors.h"

namespace riposte {

namespace st = season_texts;
namespace sp = season_parts;

namespace {
constexpr const char* kHintPrefab = "LeagueHint";
}  // namespace

void LeagueStandingsList::Init(const engine::Ref<WindowBase>& owner, const engine::Ref<LayoutContainer>& container,
                               const engine::Ref<LeagueRowView>& rowPrefab, IJobRunner* runner) {
  owner_ = owner;
  container_ = container;
  rowPrefab_ = rowPrefab;
  runner_ = runner;
  league_ = nullptr;
  scrolledToOwn_ = false;
}

IJobRunner& LeagueStandingsList::Jobs() { return runner_ ? *runner_ : session_context::DefaultRunner(); }

void LeagueStandingsList::SetLeague(std::shared_ptr<const protocol::League> league) {
  if (league && league == league_ && container_ &&
      static_cast<std::size_t>(container_->ChildCount()) == league->get_players().size()) {
    return;
  }
  league_ = std::move(league);
  Rebuild();
}

void LeagueStandingsList::Rebuild() {
  if (!league_) return;
  protocol::PlayerIds ids;
  for (const auto& player : league_->get_players()) {
    if (player) ids.get_values().push_back(player->get_player_id());
  }
  if (const auto content = GameContent::Service()) {
    if (const auto& table = content->GetSeasonTable()) {
      // The definition is copied, so DanDefinition points into this object and not into the
      // content table. When the lookup finds nothing, an earlier copy stays in use.
      if (const LeagueDef* dan = table->FindLeague(PlayerState::GetDan())) dan_ = *dan;
    }
  }
  if (!dan_) return;
  if (ids.get_values().empty()) return;
  const auto cache = OnlinePlayers::Current();
  if (!cache) return;
  std::weak_ptr<bool> alive = alive_;
  // The answer may come after the list is destroyed, so the callback holds a weak reference to
  // alive_ and checks both that the flag still exists and that it is true.
  cache->Get(ids, PlayersCallback(this, [this, alive](std::shared_ptr<const protocol::ShortPlayers>) {
    if (const auto live = alive.lock(); live && *live) OnPlayers();
  }));
}

void LeagueStandingsList::OnPlayers() {
  if (!league_) return;
  const auto cache = OnlinePlayers::Current();
  rows_ = LeagueStandings::BuildRows(
      *league_, [&cache](std::int64_t id) { return cache ? cache->Find(id) : nullptr; }, PlayerState::GetPlayerId(),
      spacerRows_);
  if (rows_.empty()) {
    ServerErrorDialog::ShowOnce(kAllUncachedError);
    if (owner_) owner_->CloseWithResult(std::nullopt);
    return;
  }
  const int own = FindOwnRow();
  if (own >= 0 && rows_[static_cast<std::size_t>(own)]->rating >= 0) {
    PlayerState::SetLeagueRating(rows_[static_cast<std::size_t>(own)]->rating);
  }
  // Zones depend on the places in rows_, and CreateRow looks them up for each row with data, so
  // they are built between the two.
  zones_ = LeagueStandings::BuildZones(rows_, DanDefinition());
  SpawnRows();
  if (!scrolledToOwn_ && own >= 0) {
    ScrollToOwn();
    scrolledToOwn_ = true;
  }
}

void LeagueStandingsList::SaveScrollAndClear() {
  if (!container_) return;
  // The larger offset wins because the container can be saved and cleared twice before a restore:
  // with 120 saved first and 0 read the second time, 120 is kept.
  rememberedOffset_ = std::max(rememberedOffset_.value_or(0.0f), container_->GetScrollOffset());
  container_->Clear();
}

void LeagueStandingsList::StopSpawning() {
  engine::Routine handle = std::move(spawn_);
  spawn_ = engine::Routine();
  if (handle) Jobs().Remove(handle);
}

void LeagueStandingsList::SpawnRows() {
  // A hidden list makes no rows, since the container may be showing another list's. While a spawn
  // is in progress, no second one starts.
  if (!gameObject()->activeInHierarchy() || spawn_ || !container_ || !rowPrefab_) return;
  SaveScrollAndClear();
  container_->RegisterPrefab(st::kRowKey, rowPrefab_);
  container_->Prewarm(static_cast<std::int32_t>(rows_.size()), st::kRowKey);
  struct State {
    int index = 0;
    bool waited = false;
  };
  // The counter lives on the heap because the step runs once here and then again from the runner,
  // and the lambda's const call operator could not change plain captured values.
  auto state = std::make_shared<State>();
  std::weak_ptr<bool> alive = alive_;
  auto step = [this, alive, state](engine::Yield& yield) {
    const auto live = alive.lock();
    if (!live || !*live) return false;
    const int batch = std::max(1, UiTuning::RowsPerFrame());
    int made = 0;
    while (state->index < static_cast<int>(rows_.size())) {
      CreateRow(state->index++);
      // Five rows in batches of two are made as 2, 2 and 1 with two waits. Four rows need one
      // wait, as the size check skips the one after the last row.
      if (++made >= batch && state->index < static_cast<int>(rows_.size())) {
        state->waited = true;
        yield = engine::WaitForSecondsRealtime{kBatchWait};
        return true;
      }
    }
    spawn_ = engine::Routine();
    // A spawn that waited keeps its present position: OnPlayers may have jumped to the own row
    // after the first batch, and restoring the offset would undo that. The saved offset is dropped
    // either way.
    if (!state->waited && container_) container_->SetScrollOffset(rememberedOffset_.value_or(0.0f));
    rememberedOffset_.reset();
    return false;
  };
  // The first batch is made now, so a short list is whole within this call.
  engine::Yield first;
  if (!step(first)) return;
  spawn_ = Jobs().Add(engine::Routine::FromFunction(std::move(step)));
}

void LeagueStandingsList::CreateRow(int index) {
  if (!container_) return;
  const auto row = engine::RefCast<LeagueRowView>(container_->CreateChild(true, st::kRowKey));
  if (!row) return;
  row->gameObject()->SetActive(true);
  row->Setup();
  row->SetList(this);
  row->SetDanDefinition(DanDefinition());
  const auto& data = rows_[static_cast<std::size_t>(index)];
  row->SetData(data);
  // A spacer has no data and gets -1, just like a row that announces no zone; both collapse. Zone
  // 0 is a real answer and is passed on.
  const int zone = data ? LeagueStandings::ZoneNumberOf(zones_, index, DanDefinition(), data->rating) : -1;
  if (zone >= 0) {
    row->SetZone(zone);
  } else {
    row->Collapse();
  }
}

void LeagueStandingsList::ScrollToOwn() {
  if (!container_) return;
  int index = 0;
  // When the rows do not fill the view, the list goes to its first row instead of the own one.
  if (container_->FillsView()) {
    index = FindOwnRow();
    if (index < 0) return;
  }
  container_->MoveToIndex(index, LayoutContainer::kLinearEase, 0.0f);
}

void LeagueStandingsList::SetHintPrefabs(engine::Ref<engine::GameObject> zone,
                                         engine::Ref<engine::GameObject> placeChange) {
  zoneHintPrefab_ = std::move(zone);
  placeChangeHintPrefab_ = std::move(placeChange);
}

engine::Ref<engine::GameObject> LeagueStandingsList::DefaultHintPrefab() {
  return sp::TipPrefab(kHintPrefab, kHintPrefab, 22);
}

void LeagueStandingsList::ShowHint(const engine::Ref<engine::Transform>& target, const std::string& text,
                                   const engine::Ref<engine::GameObject>& prefab) {
  if (text.empty() || !target) return;
  lastHint_ = text;
  // Over the window rather than inside the list: the list's mask and layout keep to its rows.
  const engine::Ref<engine::Transform> parent = owner_ ? owner_->transform() : transform();
  const engine::Vector3 at = target->position();
  shownHint_ = PopupLabel::Spawn(prefab ? prefab : DefaultHintPrefab(), parent, at.x, at.y, at.z,
                                 UiTimings::GetHintSeconds(), -1.0f, -1.0f);
  if (shownHint_) shownHint_->SetAlias(text);
}

void LeagueStandingsList::ShowZoneHint(const engine::Ref<engine::Transform>& target, const std::string& text) {
  ShowHint(target, text, zoneHintPrefab_);
}

void LeagueStandingsList::ShowPlaceChangeHint(const engine::Ref<engine::Transform>& target, const std::string& text) {
  ShowHint(target, text, placeChangeHintPrefab_);
}

void LeagueStandingsList::FillDeveloperRows() {
  std::mt19937 random(static_cast<std::uint32_t>(rows_.size()) + 1u);
  std::uniform_int_distribution<int> rating(0, 9999);
  std::uniform_int_distribution<int> prev(-1, 98);
  LeagueStandings::Rows generated;
  // Spacers are left out here because the sort below dereferences its entries; they go back at
  // both ends afterwards.
  for (const auto& row : rows_) {
    if (row) generated.push_back(row);
  }
  const int n = static_cast<int>(generated.size());
  // Numbering goes on from the present rows: 10 rows gain numbers 11 to 210. The place passed in
  // is overwritten by NumberRows after the sort.
  for (int i = n + 1; i <= n + kDeveloperRows; ++i) {
    generated.push_back(std::make_shared<LeaderboardEntry>(i, -1, st::kDeveloperRowPrefix + engine::FormatInt(i),
                                                           rating(random), false, prev(random), 0));
  }
  std::stable_sort(generated.begin(), generated.end(),
                   [](const auto& a, const auto& b) { return LeaderboardEntry::Before(*a, *b); });
  rows_.clear();
  if (spacerRows_) rows_.push_back(nullptr);
  rows_.insert(rows_.end(), generated.begin(), generated.end());
  if (spacerRows_) rows_.push_back(nullptr);
  LeagueStandings::NumberRows(rows_);
  zones_ = LeagueStandings::BuildZones(rows_, DanDefinition());
  SpawnRows();
  ScrollToOwn();
}

// The flag goes down first, so a cache answer or spawn step still on its way does nothing once the
// rows are cleared.
void LeagueStandingsList::OnDestroy() {
  *alive_ = false;
  if (const auto cache = OnlinePlayers::Current()) cache->RemoveListener(this);
  StopSpawning();
  rows_.clear();
  zones_.clear();
}

}  // namespace riposte
