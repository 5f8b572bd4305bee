#pragma once
// The rows of one league in the league window's layout container: bound to a League message,
// it asks the player cache for the players' short records, builds the rows and zones
// (LeagueStandings), then creates the row views a batch per frame (UiTuning::RowsPerFrame,
// 1/60 s between batches), keeps the scroll offset across rebuilds and jumps to the own row
// once. A league none of whose players the cache knows shows error 10692 and closes the window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/content_tables.h"
#include "foundation/job_runner.h"
#include "online/seasons/league_standings.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "protocol/player_messages.h"
#include "ui/lists/layout_container.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/window_base.h"

namespace riposte {

class LeagueRowView;

class LeagueStandingsList : public engine::MonoBehaviour {
 public:
  static constexpr float kBatchWait = 0.016666668f;
  static constexpr int kAllUncachedError = 10692;
  static constexpr int kDeveloperRows = 200;

  void Init(const engine::Ref<WindowBase>& owner, const engine::Ref<LayoutContainer>& container,
            const engine::Ref<LeagueRowView>& rowPrefab, IJobRunner* runner = nullptr);
  // Rebinds unless it is the bound object and the container holds one child per player.
  void SetLeague(std::shared_ptr<const protocol::League> league);
  const std::shared_ptr<const protocol::League>& League() const { return league_; }
  void SaveScrollAndClear();
  void StopSpawning();
  bool IsSpawning() const { return static_cast<bool>(spawn_); }
  void SetInteractable(bool on) { interactable_ = on; }
  bool Interactable() const { return interactable_; }
  void SetSpacerRows(bool on) { spacerRows_ = on; }
  // An empty row at the end when the list uses spacer rows; the next spawn shows it.
  void AddSpacerEntry() { LeagueStandings::AddSpacerEntry(rows_, spacerRows_); }

  void ShowZoneHint(const engine::Ref<engine::Transform>& target, const std::string& text);
  void ShowPlaceChangeHint(const engine::Ref<engine::Transform>& target, const std::string& text);
  // The last hint asked for (its alias); empty before any.
  const std::string& LastHint() const { return lastHint_; }
  // The popups the hints are spawned from; unset, the list's own plain popup.
  void SetHintPrefabs(engine::Ref<engine::GameObject> zone, engine::Ref<engine::GameObject> placeChange);
  // The popup the last hint spawned, while it shows.
  engine::Ref<PopupLabel> ShownHint() const { return shownHint_; }
  // A dark box with one line, the default of both hints.
  static engine::Ref<engine::GameObject> DefaultHintPrefab();
  void FillDeveloperRows();

  void Rebuild();
  void OnPlayers();
  const LeagueStandings::Rows& Rows() const { return rows_; }
  const LeagueStandings::Zones& Zones() const { return zones_; }
  const LeagueDef* DanDefinition() const { return dan_ ? &*dan_ : nullptr; }
  int FindOwnRow() const { return LeagueStandings::FindOwnRow(rows_); }

 protected:
  void OnDestroy() override;

 private:
  void SpawnRows();
  void CreateRow(int index);
  void ScrollToOwn();
  void ShowHint(const engine::Ref<engine::Transform>& target, const std::string& text,
                const engine::Ref<engine::GameObject>& prefab);
  IJobRunner& Jobs();

  engine::Ref<WindowBase> owner_;
  engine::Ref<LeagueRowView> rowPrefab_;
  engine::Ref<LayoutContainer> container_;
  std::shared_ptr<const protocol::League> league_;
  std::optional<LeagueDef> dan_;
  LeagueStandings::Zones zones_;
  LeagueStandings::Rows rows_;
  bool scrolledToOwn_ = false;
  engine::Routine spawn_;
  IJobRunner* runner_ = nullptr;
  bool spacerRows_ = true;
  std::optional<float> rememberedOffset_;
  bool interactable_ = true;
  engine::Ref<engine::GameObject> zoneHintPrefab_;
  engine::Ref<engine::GameObject> placeChangeHintPrefab_;
  engine::Ref<PopupLabel> shownHint_;
  std::string lastHint_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
