#pragma once
// Another player shown from the clan screens: a line about the player, the player's fighter
// standing in a showcase built from the player's client profile, a close button and five tabs,
// of which the first and the fourth have content; the others answer with a notice. The code
// builds the panel (Prefab).
#include <array>
#include <cstdint>
#include <string>

#include "fight/loadout/fighter_loadout.h"
#include "fight_view/fighter_showcase.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/button.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/tab_group.h"

namespace riposte {

// What the panel shows of the other player. The caller reads the loadout from the player's
// client profile (none when the profile gave none).
struct PreviewedPlayer {
  std::string name;
  int32_t level = 0;
  LoadoutPtr profileLoadout;
};

// A tab's page filled with the player (the first and the fourth tab).
class PlayerPreviewTab : public TabPanel {
 public:
  engine::Ref<LabelAlias> label;
  void Fill(const PreviewedPlayer& player);
  const std::string& FilledName() const { return name_; }

 private:
  std::string name_;
};

class PlayerPreviewPanel : public engine::MonoBehaviour, public ITabGroupOwner {
 public:
  const char* TypeName() const override { return "PlayerPreviewPanel"; }
  static constexpr const char* kPrefab = "ui/PlayerPreviewPanel";
  static constexpr const char* kShowcasePrefab = "ui/PlayerPreviewShowcase";
  static constexpr const char* kNoticePrefab = "ui/PlayerPreviewNotice";
  static constexpr const char* kCloseAlias = "prefight_close";
  static constexpr const char* kLockedAlias = "preview_tab_locked";
  static constexpr const char* kInfoAlias = "preview_player_info";
  static constexpr std::array<const char*, 5> kTabKeys{"profile", "items", "moves", "stats", "clan"};
  static constexpr const char* kTabSpriteFormat = "ui/tabs/tab_{0}{1}";
  static constexpr std::array<const char*, 3> kTabSpriteSuffixes{"", "_pressed", "_locked"};
  // The showcase's context: the first equipment slot's text.
  static constexpr const char* kShowcaseContext = "weapon";
  static constexpr int kShowcaseFightState = 4;

  engine::Ref<engine::Button> closeButton;
  engine::Ref<LabelAlias> infoPanel;
  engine::Ref<PlayerPreviewTab> firstTabContent;
  engine::Ref<PlayerPreviewTab> fourthTabContent;
  std::array<engine::Ref<engine::Button>, 5> tabButtons;
  engine::Ref<engine::GameObject> noticePrefab;
  engine::Ref<engine::GameObject> showcasePrefab;
  engine::Event<> Closed;

  void Show(const PreviewedPlayer& player);
  void OnCloseClicked();
  void OnDestroy() override;

  engine::Ref<FighterShowcase> GetShowcase() const { return showcase_; }
  const LoadoutPtr& GetPreviewLoadout() const { return previewLoadout_; }
  const TabGroup& Tabs() const { return tabs_; }
  TabGroup& Tabs() { return tabs_; }
  bool IsFillingTabs() const { return fillingTabs_; }
  // The notices spawned so far (a tab without content was chosen).
  int NoticeCount() const { return notices_; }
  const PreviewedPlayer& Player() const { return player_; }

  // The panel and its two prefabs, built by code.
  static void RegisterPrefabs();

  void OnTabSelected(int32_t) override {}
  void OnTabDeselected(int32_t) override {}
  void OnTabNotice(int32_t) override {}
  void OnTabChanging(engine::Button* oldButton, TabPanel* oldPanel, int32_t oldIndex, engine::Button* newButton,
                     TabPanel* newPanel, int32_t newIndex) override;

 private:
  void RemoveShowcase();
  void CreateShowcase();
  void SetupCloseButton();
  void BuildTabs();
  void ConfigureTabButton(const engine::Ref<engine::Button>& button, const std::string& key);

  PreviewedPlayer player_;
  engine::Ref<FighterShowcase> showcase_;
  LoadoutPtr previewLoadout_;
  TabGroup tabs_;
  bool fillingTabs_ = false;
  int notices_ = 0;
};

}  // namespace riposte
