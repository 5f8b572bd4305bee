#pragma once
// The player's season medals: a panel shows one page of up to three, each slot in the colour
// and with the icon of the reward its place earned (a place without a reward in black and
// without an icon); the profile's medal tab pages them oldest first and counts the top tier
// and the others. A tap reports the season's start date where the slot is. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/vector3.h"
#include "platform/ui/button.h"
#include "protocol/player_messages.h"
#include "ui/lists/panel_base.h"
#include "ui/windows/page_panel.h"

namespace riposte {

class LabelAlias;
class LayoutContainer;
class PopupLabel;
class ResolutionImage;
struct PlaceReward;

struct MedalPage {
  std::vector<std::shared_ptr<const protocol::SeasonMedal>> medals;
};

struct MedalTip {
  std::string date;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class SeasonMedalsPanel : public PanelBase {
 public:
  static constexpr int kSlots = 3;
  static constexpr const char* kIconFolder = "ui/";
  // A row of three medal slots, built by code.
  static constexpr const char* kRowPrefab = "ui/season/medal_row";
  static engine::Ref<engine::GameObject> RowPrefab();

  struct Slot {
    engine::Ref<engine::GameObject> object;
    engine::Ref<ResolutionImage> icon;
    engine::Ref<LabelAlias> placeLabel;
    // The tap on the medal; unset: the slot tells nothing.
    engine::Ref<engine::Button> button;
  };

  std::function<void(const MedalTip&)> tipCallback;
  std::vector<Slot> slots;

  void ShowPage(const MedalPage& page);
  void OnSlotTapped(int index);
  const MedalPage& Page() const { return page_; }
  int ShownSlots() const;

 private:
  MedalPage page_;
};

// The base of the profile view's tabs: the shown player.
class PlayerProfileTab : public PagePanel {
 public:
  virtual void SetPlayer(std::shared_ptr<const protocol::PublicPlayer> player) {
    player_ = std::move(player);
    OnDataSet();
  }
  const std::shared_ptr<const protocol::PublicPlayer>& Player() const { return player_; }

 private:
  std::shared_ptr<const protocol::PublicPlayer> player_;
};

class SeasonMedalsTab : public PlayerProfileTab {
 public:
  static constexpr int kTabIndex = 3;
  static constexpr const char* kTitleAlias = "profile.medals.title";
  static constexpr const char* kEmptyText = "-";
  static constexpr const char* kCountPrefix = "x";
  static constexpr const char* kTipAlias = "profile.medals.tip";
  static constexpr const char* kTipSeparator = " ";
  static constexpr int kTestMedals = 10;
  // The developer switch of the user storage that adds test medals.
  static constexpr const char* kTestMedalsKey = "dev.test_medals";

  struct TierCounts {
    int top = 0;
    int other = 0;
  };

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LayoutContainer> container;
  engine::Ref<engine::Transform> topBound;
  engine::Ref<engine::Transform> bottomBound;
  engine::Ref<LabelAlias> topCountLabel;
  engine::Ref<LabelAlias> otherCountLabel;
  engine::Ref<SeasonMedalsPanel> rowPrefab;
  // The tip's popup (a `PopupLabel`); unset: the tab's own plain one.
  engine::Ref<engine::GameObject> tipPrefab;
  static constexpr float kTipSeconds = 20.0f;

  void SetPlayer(std::shared_ptr<const protocol::PublicPlayer> player) override;
  void Refresh();
  // The tip pops up on the popup layer over the tapped medal; a new tip replaces the shown one.
  void ShowHint(const MedalTip& tip);
  void HideTip();
  const engine::Ref<PopupLabel>& ShownTip() const { return shownTip_; }
  void OnDisable() override;
  const std::vector<MedalPage>& Rows() const { return rows_; }
  const std::vector<engine::Ref<SeasonMedalsPanel>>& RowPanels() const { return panels_; }

  // Oldest season first (stable), three a page, then one empty page.
  static std::vector<MedalPage> BuildPages(std::vector<std::shared_ptr<const protocol::SeasonMedal>> medals);
  // Medals whose place earns the first place's reward, and those earning another one.
  static TierCounts CountTiers(const std::vector<std::shared_ptr<const protocol::SeasonMedal>>& medals);
  static std::vector<std::shared_ptr<const protocol::SeasonMedal>> MakeTestMedals();
  static bool TestMedalsOn();

 private:
  void BuildRows(const std::vector<std::shared_ptr<const protocol::SeasonMedal>>& medals);
  std::vector<MedalPage> rows_;
  std::vector<engine::Ref<SeasonMedalsPanel>> panels_;
  engine::Ref<PopupLabel> shownTip_;
};

}  // namespace riposte
