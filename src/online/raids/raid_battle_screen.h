#pragma once
// The raid battle screen: the boss panel and the player list over the list screen, at the hub's
// place. It holds no battle: it forwards its controller's updates to the two panels and turns
// their buttons into its own events. At most one exists (`Current`). Showing it on the raid
// client's battle reuses a screen that has a controller (only the pending cool-down moves on).
// Main thread.
#include <cstdint>
#include <memory>

#include "online/raids/raid_battle_panels.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"

namespace riposte {

class RaidBattleController;

class RaidBattleScreen : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefab = "raids/RaidBattleScreen";
  static constexpr const char* kObjectName = "RaidBattleScreen";
  static constexpr const char* kMusic = "raid_battle";
  static constexpr const char* kLobbyMusic = "menu";
  static constexpr const char* kExitAlias = "raid.battle.exit";
  static constexpr const char* kFightAlias = "raid.battle.fight";
  static constexpr float kWidth = 960.0f;
  static constexpr float kHeight = 640.0f;
  // Over the list the screen keeps clear of the hub's header and tabs, which are drawn over it:
  // 640 of the canvas's 720 would reach under both.
  static constexpr float kOverListScale = 0.8f;

  engine::Event<RaidBattleScreen*> FightPressed;
  engine::Event<RaidBattleScreen*> ExitPressed;
  engine::Event<RaidBattleScreen*> Closed;

  engine::Ref<RaidPlayerListPanel> playerList;
  engine::Ref<RaidBossPanel> bossPanel;
  // An opaque plate under the panels over the whole of the parent: what the screen is drawn
  // over does not show around its edges.
  engine::Ref<engine::RectTransform> backdrop;
  // Sizes the backdrop to the parent's rect, wherever the screen sits in it and at its scale.
  void CoverParent();

  // The screen made from the prefab under the parent (the list screen's object), initialised;
  // null without a parent.
  static engine::Ref<RaidBattleScreen> Open(const engine::Ref<engine::Transform>& parent);
  // The last screen initialised; null once it is destroyed.
  static engine::Ref<RaidBattleScreen> Current() { return current_; }
  // Opens the screen with its controller on the raid client's battle (see the header's note);
  // false without the list screen.
  static bool ShowForCurrentBattle();

  RaidBattleScreen* Init();
  // Raises Closed, then destroys the object.
  void Close();
  void SetActive(bool active);

  const engine::Ref<RaidPlayerListPanel>& PlayerList() const { return playerList; }
  const engine::Ref<RaidBossPanel>& BossPanel() const { return bossPanel; }
  bool IsDestroyed() const { return destroyed_; }
  RaidBattleController* Controller() const { return controller_.get(); }
  // The screen owns its controller; the old one is disposed.
  void SetController(std::unique_ptr<RaidBattleController> controller);

  // Forwarders to the panels.
  void SetBossId(std::int32_t bossId);
  bool HasPlayer(std::int64_t playerId) const;
  void SetPlayer(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player);
  void AddOrUpdatePlayer(const protocol::ShortPlayer& player);
  void UpdateShortPlayer(const protocol::ShortPlayer& player);
  void ShowPlayerHints();
  void MarkAllOutOfRaid();
  void MarkPlayersDirty();
  void UpdateBoss(const protocol::RaidBoss& boss, std::int32_t previousHp);
  void SetTimeLeft(std::int64_t seconds);
  void ShowFightControls(bool show);
  void ShowResult(bool won);
  void SetCoolDownEnd(std::int64_t serverMs);
  std::int64_t GetCoolDownEnd() const;
  void SetButtonsInteractable(bool interactable);

  void Update() override;
  void OnDestroy() override;

 private:
  void OnBossFight(RaidBossPanel* panel);
  void OnBossExit(RaidBossPanel* panel);
  void ShowCounts();
  static inline engine::Ref<RaidBattleScreen> current_;
  std::unique_ptr<RaidBattleController> controller_;
  bool destroyed_ = false;
  bool closing_ = false;
};

}  // namespace riposte
