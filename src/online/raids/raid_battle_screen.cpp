/*
 * Builds the raid battle screen in code as a prefab template, opens copies of it and links the
 * view to its controller. ShowForCurrentBattle reuses an open screen that has a controller;
 * otherwise it opens a copy over the list, sizes the backdrop and hands the new controller to the
 * screen, which owns it. Button presses travel from the boss panel through the screen's events,
 * while calls for the view pass through the forwarders to the two panels. Each frame Update
 * refreshes the controller's timer and then the cool-down. Closing raises Closed, closes the
 * controller and destroys the object, and OnDestroy disposes of the controller.
 */
#include "online/raids/raid_battle_screen.h"

#include <utility>

#include "core/sound/sound_facade.h"
#include "device/resources.h"
#include "fight/fighter/cheat_switches.h"
#include "foundation/log.h"
#include "generic/object_util.h"
#include "online/list_screen.h"
#include "online/online_hosts.h"
#include "online/raids/raid_battle_controller.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using prefab_kit::Between;

// The anchors are fractions of the parent, so the label scales with it. With raycasts off it never
// takes a tap meant for what lies under it.
engine::Ref<engine::Text> RaidBattleScreenLabel(engine::GameObject& parent, const char* name,
                                                engine::Vector2 anchorMin,
                                                engine::Vector2 anchorMax, int size,
                                                engine::TextAnchor anchor) {
  auto text = Between(parent, name, anchorMin, anchorMax)->AddComponent<engine::Text>();
  text->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  text->set_fontSize(size);
  text->set_color(engine::Color::white());
  text->set_alignment(anchor);
  text->set_raycastTarget(false);
  return text;
}

// The image comes first because the button needs it as target graphic. The caption is a child
// named "Caption", a name BuildScreen relies on to find the fight button's text.
engine::Ref<engine::Button> RaidBattleScreenMakeButton(engine::GameObject& parent, const char* name,
                                                       engine::Vector2 anchorMin,
                                                       engine::Vector2 anchorMax,
                                                       engine::Color colour, const char* alias) {
  auto go = Between(parent, name, anchorMin, anchorMax);
  auto image = go->AddComponent<engine::Image>();
  image->set_color(colour);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  RaidBattleScreenLabel(*go, "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, 26,
                        engine::TextAnchor::MiddleCenter)
      ->set_text(Localization::Get(alias));
  return button;
}

// The boss panel on the left, the player list on the right, both over a dark plate.
void BuildScreen(engine::GameObject& root) {
  // A fixed size: the panels are laid out inside it while the template has no parent yet.
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({RaidBattleScreen::kWidth, RaidBattleScreen::kHeight});
  root.AddComponent<engine::Image>()->set_color(engine::Color(0.05f, 0.07f, 0.12f, 0.96f));
  // The component is added early so that the parts built below can be stored in its fields; Init
  // and the forwarders work through those references.
  auto screen = root.AddComponent<RaidBattleScreen>();
  // Made before the panels, so it is drawn behind them. Both anchors sit in the middle, which
  // makes the size delta the real size; CoverParent counts on that when it resizes the plate.
  auto backdrop = Between(root, "Backdrop", {0.5f, 0.5f}, {0.5f, 0.5f});
  backdrop->GetComponent<engine::RectTransform>()->set_sizeDelta({RaidBattleScreen::kWidth, RaidBattleScreen::kHeight});
  // Taps on it stop there: the list under the battle is out of play.
  backdrop->AddComponent<engine::Image>()->set_color(engine::Color(0.05f, 0.07f, 0.12f, 1.0f));
  screen->backdrop = backdrop->GetComponent<engine::RectTransform>();

  auto bossObject = Between(root, "BossPanel", {0.03f, 0.05f}, {0.52f, 0.95f});
  bossObject->AddComponent<engine::Image>()->set_color(engine::Color(0.16f, 0.10f, 0.12f, 1.0f));
  auto boss = bossObject->AddComponent<RaidBossPanel>();
  auto name = Between(*bossObject, "Name", {0.05f, 0.86f}, {0.80f, 0.97f})->AddComponent<LabelAlias>();
  name->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  name->set_fontSize(32);
  name->set_color(engine::Color::white());
  name->set_alignment(engine::TextAnchor::MiddleLeft);
  name->set_raycastTarget(false);
  boss->nameLabel = name;
  boss->dailyQuestAnchor = Between(*bossObject, "DailyQuest", {0.82f, 0.86f}, {0.97f, 0.98f})->transform();
  auto stage = Between(*bossObject, "Stage", {0.05f, 0.53f}, {0.95f, 0.86f});
  // Made before the portrait, so the decoration is drawn behind the boss.
  auto decoration = Between(*stage, "WonDecoration", {0.0f, 0.0f}, {1.0f, 1.0f});
  decoration->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 0.82f, 0.30f, 0.35f));
  boss->wonDecoration = decoration;
  auto portrait = Between(*stage, "Boss", {0.2f, 0.0f}, {0.8f, 1.0f})->AddComponent<ResolutionImage>();
  portrait->set_preserveAspect(true);
  portrait->set_raycastTarget(false);
  boss->bossImage = portrait;
  auto bar = Between(*bossObject, "HealthBar", {0.08f, 0.43f}, {0.92f, 0.47f});
  bar->AddComponent<engine::Image>()->set_color(engine::Color(0.25f, 0.05f, 0.05f, 1.0f));
  boss->healthGroup = bar;
  // Starts at the bar's full width; a smaller share of health moves its right anchor to the left.
  auto fill = Between(*bar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
  fill->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.15f, 0.12f, 1.0f));
  boss->healthFill = fill->GetComponent<engine::RectTransform>();
  // Over the panel, not the bar: the numbers stay legible whatever the bar's fill.
  boss->healthLabel = RaidBattleScreenLabel(*bossObject, "Health", {0.08f, 0.47f}, {0.92f, 0.53f},
                                            20, engine::TextAnchor::MiddleCenter);
  auto time = Between(*bossObject, RaidBossPanel::kTimeObject, {0.25f, 0.33f}, {0.75f, 0.41f});
  boss->timeGroup = time->GetComponent<engine::RectTransform>();
  boss->timeLabel = RaidBattleScreenLabel(*time, "TimeLeft", {0.0f, 0.0f}, {1.0f, 1.0f}, 26,
                                          engine::TextAnchor::MiddleCenter);
  // Shares its area with the "Won" label below, so the two are not meant to be read at the same
  // time.
  auto lastRound = Between(*bossObject, "LastRound", {0.05f, 0.24f}, {0.95f, 0.33f})->AddComponent<LabelAlias>();
  lastRound->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  lastRound->set_fontSize(24);
  lastRound->set_color(engine::Color(1.0f, 0.82f, 0.30f, 1.0f));
  lastRound->set_alignment(engine::TextAnchor::MiddleCenter);
  lastRound->set_raycastTarget(false);
  boss->lastRoundLabel = lastRound;
  boss->wonLabel = RaidBattleScreenLabel(*bossObject, "Won", {0.05f, 0.24f}, {0.95f, 0.33f}, 30,
                                         engine::TextAnchor::MiddleCenter);
  boss->fightButton = RaidBattleScreenMakeButton(
      *bossObject, "FightButton", {0.08f, 0.06f}, {0.56f, 0.22f},
      engine::Color(0.12f, 0.38f, 0.16f, 1.0f), RaidBattleScreen::kFightAlias);
  // The cool-down fills the fight button from the left under its caption.
  auto progress = Between(*boss->fightButton->gameObject(), "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
  progress->AddComponent<engine::Image>()->set_color(engine::Color(0.20f, 0.55f, 0.26f, 1.0f));
  // The caption was made together with the button, so the fill would be drawn over it as a later
  // sibling. Index 0 moves it underneath.
  progress->transform()->SetSiblingIndex(0);
  boss->coolDownFill = progress->GetComponent<engine::RectTransform>();
  // The cool-down text takes the place of the button's caption. The lookup goes by name and its
  // result is used unchecked, so the child must keep the name "Caption".
  boss->coolDownLabel = boss->fightButton->transform()->Find("Caption")->gameObject()->GetComponent<engine::Text>();
  boss->finalFightButton = RaidBattleScreenMakeButton(
      *bossObject, "FinalFightButton", {0.08f, 0.06f}, {0.56f, 0.22f},
      engine::Color(0.55f, 0.40f, 0.10f, 1.0f), raid_boss_names::kFinalFightAlias);
  // It occupies the same area as the fight button, so it starts hidden.
  boss->finalFightButton->gameObject()->SetActive(false);
  boss->exitButton = RaidBattleScreenMakeButton(
      *bossObject, "ExitButton", {0.62f, 0.06f}, {0.92f, 0.22f},
      engine::Color(0.45f, 0.20f, 0.20f, 1.0f), RaidBattleScreen::kExitAlias);
  screen->bossPanel = boss;

  auto listObject = Between(root, "PlayerList", {0.55f, 0.05f}, {0.97f, 0.95f});
  listObject->AddComponent<engine::Image>()->set_color(engine::Color(0.08f, 0.11f, 0.18f, 1.0f));
  auto content = Between(*listObject, "Content", {0.02f, 0.02f}, {0.98f, 0.98f});
  auto list = listObject->AddComponent<RaidPlayerListPanel>();
  // The cards get this object as their parent, which keeps them inside the list's margin.
  list->content = content->transform();
  screen->playerList = list;
}

engine::Ref<engine::GameObject> RaidBattleScreenTemplate() {
  // The builder is registered on first use only; later calls go straight to the template.
  if (!engine::Prefabs::IsRegistered(RaidBattleScreen::kPrefab)) {
    engine::Prefabs::Register(RaidBattleScreen::kPrefab, RaidBattleScreen::kObjectName, BuildScreen);
  }
  return engine::Prefabs::Template(RaidBattleScreen::kPrefab);
}

}  // namespace

// Returns an empty reference without a parent or when no copy can be made. Otherwise the screen
// comes back initialised but without a controller, which the caller has to set.
engine::Ref<RaidBattleScreen> RaidBattleScreen::Open(const engine::Ref<engine::Transform>& parent) {
  if (!parent) return {};
  const auto object = engine::Object::Instantiate(RaidBattleScreenTemplate(), parent, false);
  if (!object) return {};
  object->set_name(kObjectName);
  // Drawn where the hub is.
  if (const std::optional<int> index = OnlineHost::Current().HubSiblingIndex()) {
    object->transform()->SetSiblingIndex(*index);
  }
  auto screen = object->GetComponent<RaidBattleScreen>();
  if (!screen) return {};
  screen->Init();
  return screen;
}

// Returns true when a screen with a controller is up afterwards, and false when there is no list
// to open over or the copy fails.
bool RaidBattleScreen::ShowForCurrentBattle() {
  RaidClient& client = RaidClient::Instance();
  if (const auto current = Current()) {
    if (RaidBattleController* controller = current->Controller()) {
      // The pending end is taken from the client only once a controller is there to show it, so an
      // early return below leaves it with the client.
      if (const auto end = client.TakePendingCoolDownEnd()) controller->ShowCoolDown(*end);
      return true;
    }
    // A screen without a controller cannot follow the battle, so it is closed and a new one is
    // built.
    current->Close();
  }
  const auto list = ListScreen::Instance();
  if (!list) return false;
  // On the list's canvas: the list's own object draws nothing. The offer the battle came from
  // is done.
  engine::Ref<engine::Transform> parent = list->transform();
  // The parent is picked before CloseOffer, while the offer layer can still be asked for it.
  // Without a layer or its parent, the list's own transform serves.
  if (list->offerLayer && list->offerLayer->transform()->parent()) parent = list->offerLayer->transform()->parent();
  list->CloseOffer();
  auto screen = Open(parent);
  if (!screen) return false;
  // The hub's place means nothing among the list's pages: over them.
  screen->transform()->SetAsLastSibling();
  screen->transform()->set_localScale({kOverListScale, kOverListScale, 1.0f});
  // Has to come after the scale is set, because the backdrop's size is worked out from it.
  screen->CoverParent();
  // The controller gets a plain pointer to the screen that will own it, so it must not outlive
  // that screen; OnDestroy sees to this.
  auto controller = std::make_unique<RaidBattleController>(screen.get(), client.Battle());
  if (const auto end = client.TakePendingCoolDownEnd()) controller->ShowCoolDown(*end);
  screen->SetController(std::move(controller));
  return true;
}

void RaidBattleScreen::CoverParent() {
  // Both transforms must be rect transforms; if either is not, the backdrop keeps the size it was
  // built with.
  auto* own = dynamic_cast<engine::RectTransform*>(transform().get());
  auto* parent = own ? dynamic_cast<engine::RectTransform*>(transform()->parent().get()) : nullptr;
  if (!backdrop || !parent) return;
  const engine::Vector3 scale = own->localScale();
  // The scale is a divisor below.
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  // The parent's rect in the screen's own units, its middle where the screen's local point is.
  const engine::Rect area = parent->rect();
  const engine::Vector3 at = own->localPosition();
  // Dividing undoes the screen's own scale: at scale 0.5, a parent 1000 wide needs a backdrop 2000
  // wide. If the parent's centre is at x 0 and the screen at x 100, the offset is (0 - 100) / 0.5
  // = -200.
  backdrop->set_sizeDelta({area.width / scale.x, area.height / scale.y});
  backdrop->set_anchoredPosition({(area.center().x - at.x) / scale.x, (area.center().y - at.y) / scale.y});
}

RaidBattleScreen* RaidBattleScreen::Init() {
  // The newest screen becomes the current one, even if an older one has not been destroyed yet.
  current_ = engine::Ref<RaidBattleScreen>(this);
  gameObject()->SetActive(true);
  if (bossPanel) {
    bossPanel->Init();
    bossPanel->FightPressed.Add(this, &RaidBattleScreen::OnBossFight);
    bossPanel->ExitPressed.Add(this, &RaidBattleScreen::OnBossExit);
  }
  if (playerList) playerList->Init();
  // A track already playing gives way to the battle's; silence stays silent.
  if (SoundFacade::IsMusicPlaying() && SoundFacade::GetMusicName().value_or("") != kMusic) {
    SoundFacade::StopMusic();
    SoundFacade::PlayMusic(kMusic, true);
  }
  if (auto* windows = WindowManager::Existing()) windows->UpdateVisibility();
  return this;
}

void RaidBattleScreen::OnBossFight(RaidBossPanel*) { FightPressed.Invoke(this); }

void RaidBattleScreen::OnBossExit(RaidBossPanel*) {
  // The event comes first, and the lobby music then replaces whatever is playing. Nothing after
  // the event reads the screen's fields, as a handler may close it.
  ExitPressed.Invoke(this);
  SoundFacade::PlayMusic(kLobbyMusic, true);
}

void RaidBattleScreen::Close() {
  // A handler of Closed or the controller may call Close again; closing_ is set before either
  // runs, so the second call ends here. It is never reset, so a closed screen is not used again.
  if (closing_ || destroyed_) return;
  closing_ = true;
  // Listeners are told while the controller still exists and the object is still active.
  Closed.Invoke(this);
  if (controller_) controller_->Close();
  ObjectUtil::DestroyAndDeactivate(gameObject());
}

void RaidBattleScreen::SetActive(bool active) {
  if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

void RaidBattleScreen::SetController(std::unique_ptr<RaidBattleController> controller) {
  // The old controller is disposed of before it is destroyed by the assignment. Passing null
  // leaves the screen without one.
  if (controller_) controller_->Dispose();
  controller_ = std::move(controller);
}

void RaidBattleScreen::Update() {
  // The time left and the cool-down count down on the server clock.
  if (controller_ && !controller_->IsDisposed()) controller_->RefreshTimer();
  if (bossPanel) bossPanel->RefreshCoolDown();
}

void RaidBattleScreen::OnDestroy() {
  // Set before Dispose, so a Close reached from there returns at once.
  destroyed_ = true;
  if (controller_) controller_->Dispose();
  controller_.reset();
  // A newer screen may have registered itself already; the late end of an old one must not clear
  // that reference.
  if (current_.get() == this) current_ = {};
}

// ---- forwarders ----

void RaidBattleScreen::SetBossId(std::int32_t bossId) {
  if (playerList) playerList->bossId = bossId;
}

bool RaidBattleScreen::HasPlayer(std::int64_t playerId) const { return playerList && playerList->Contains(playerId); }

void RaidBattleScreen::SetPlayer(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player) {
  if (!playerList) return;
  playerList->SetPlayer(entry, player);
  // Counted after the list has changed, so the boss panel shows the new numbers.
  ShowCounts();
}

void RaidBattleScreen::AddOrUpdatePlayer(const protocol::ShortPlayer& player) {
  if (playerList) playerList->AddOrUpdate(player);
  ShowCounts();
}

// Both numbers are read from the list each time, so there is no separate counter to keep in step.
// Methods that change who is listed or a player's status end with this.
void RaidBattleScreen::ShowCounts() {
  if (!bossPanel || !playerList) return;
  bossPanel->InRoundCount(playerList->CountInRound());
  bossPanel->PlayerCount(playerList->Count());
}

void RaidBattleScreen::UpdateShortPlayer(const protocol::ShortPlayer& player) {
  // A new name changes neither count, so none are shown again.
  if (playerList) playerList->UpdateShortPlayer(player);
}

void RaidBattleScreen::ShowPlayerHints() {
  if (playerList) playerList->ShowHints();
}

void RaidBattleScreen::MarkAllOutOfRaid() {
  if (!playerList) return;
  playerList->MarkAllOutOfRaid();
  ShowCounts();
}

void RaidBattleScreen::MarkPlayersDirty() {
  // Only marks the list; the rows move in its LateUpdate, so several marks in one frame cost one
  // layout.
  if (playerList) playerList->MarkDirty();
}

void RaidBattleScreen::UpdateBoss(const protocol::RaidBoss& boss, std::int32_t previousHp) {
  // A previous health of 0 or less means none is known. The current one then stands in, so the
  // panel sees no change: previous 0 and current 800 pass 800, while previous 900 passes 900.
  if (bossPanel) bossPanel->SetBoss(boss, previousHp > 0 ? previousHp : boss.get_cur_hp());
  if (CheatConsole::IsEnabled()) CheatConsole::SimulateRaidRound();
}

void RaidBattleScreen::SetTimeLeft(std::int64_t seconds) {
  if (bossPanel) bossPanel->SetTimeLeft(seconds);
}

void RaidBattleScreen::ShowFightControls(bool show) {
  if (bossPanel) bossPanel->ShowFightControls(show);
}

void RaidBattleScreen::ShowResult(bool won) {
  if (bossPanel) bossPanel->ShowResult(won);
}

void RaidBattleScreen::SetCoolDownEnd(std::int64_t serverMs) {
  if (!bossPanel) return;
  // The panel only logs an end of 0; the controller's 0 is a cool-down paid away.
  if (serverMs <= 0) {
    bossPanel->ClearCoolDown();
    return;
  }
  bossPanel->SetCoolDownEnd(serverMs);
}

// 0 stands for no cool-down, which is also the answer without a panel.
std::int64_t RaidBattleScreen::GetCoolDownEnd() const { return bossPanel ? bossPanel->GetCoolDownEnd() : 0; }

void RaidBattleScreen::SetButtonsInteractable(bool interactable) {
  if (bossPanel) bossPanel->SetButtonsInteractable(interactable);
}

}  // namespace riposte
