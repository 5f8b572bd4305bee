#pragma once
// The online-bound pieces of the clan, raid and season panels: the raid lobby's stack of views,
// the buttons that open clan windows, the season button that follows the season service and the
// player row that opens a player's public profile. What they ask of the online features goes
// through OnlineFeatureHost.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/online_features.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

// One view of the raid lobby: its kind and the two state objects the stack switches (the first
// shown while idle, the second while the client connects or the notifier waits).
class LobbyView : public engine::MonoBehaviour {
 public:
  OnlineFeatureHost::LobbyViewKind kind = OnlineFeatureHost::LobbyViewKind::Default;
  engine::Ref<engine::GameObject> firstState;
  engine::Ref<engine::GameObject> secondState;

  // Shows one of the two state objects; missing ones are skipped.
  void ShowBusy(bool busy);
};

class LobbyViewStack : public engine::MonoBehaviour {
 public:
  // Bottom first.
  const std::vector<engine::Ref<engine::GameObject>>& Views() const { return views_; }
  engine::Ref<engine::GameObject> Top() const;
  // Parents the view to the stack and hides the views already held; at the bottom or on top.
  void Push(const engine::Ref<engine::GameObject>& view, bool atBottom);
  // With more than one view, destroys the top one and shows the new top.
  void Pop();
  void PopToRoot();
  void RemoveBottom();
  // Without a view, the lobby's default view becomes the root.
  void EnsureRoot();
  // A top view holding a row list shows or hides its marker.
  void SetTopMarker(bool visible);
  // Follows the online client: busy while it connects or the notifier waits, the root of the
  // player's clan state once connected, idle otherwise.
  void Refresh();

 private:
  void Forget(const engine::Ref<engine::GameObject>& view);
  std::vector<engine::Ref<engine::GameObject>> views_;
};

// A clan panel that opens the clan windows for its buttons; the owner hears of it first.
class ClanWindowPanel {
 public:
  virtual ~ClanWindowPanel() = default;
  std::function<void()> owner;
  virtual void OpenClanWindow36();
  virtual void OpenClanWindow32();
};

// The other clan panel: its action resets the clan screen's view state and opens clan window
// 35 with its record.
class ClanViewPanel {
 public:
  virtual ~ClanViewPanel() = default;
  std::function<void()> owner;
  std::any record;
  virtual void Act();
};

// A button bound by its data setter to a record; a record that is one of the two clan panels
// becomes its target. Without a target a click does nothing.
class ClanWindowButton : public PanelBase {
 public:
  // Holds std::shared_ptr<ClanWindowPanel> or std::shared_ptr<ClanViewPanel> to bind one.
  void SetData(const std::any& record);
  const std::any& Record() const { return record_; }
  bool HasTarget() const { return windowTarget_ || viewTarget_; }
  void OnClickWindow36();
  void OnClickWindow32();
  void OnClickView();

 private:
  std::any record_;
  std::shared_ptr<ClanWindowPanel> windowTarget_;
  std::shared_ptr<ClanViewPanel> viewTarget_;
};

// Follows the season service while enabled: its four events refresh the label.
class SeasonEventButton : public PanelBase {
 public:
  static constexpr const char* kTitleText = "season_event_title";
  static constexpr const char* kActionText = "season_event_action";
  static constexpr int kShownIndex = 0;

  engine::Ref<LabelAlias> label;

  std::string GetTitle() const { return kTitleText; }
  std::string GetAction() const { return kActionText; }
  static std::string GetSeasonValue(int index);
  int RefreshCount() const { return refreshes_; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSeasonChanged();
  int refreshes_ = 0;
  // The host subscribed to, so that the same four are unsubscribed.
  std::shared_ptr<OnlineFeatureHost> host_;
};

// The row record a player row shows.
struct PlayerRowRecord {
  std::int64_t playerId = 0;
  std::string name;
};

class PlayerRowButton : public PanelBase {
 public:
  static constexpr const char* kNumberPrefix = "#";
  static constexpr const char* kSpriteFolder = "ui/season/";

  engine::Ref<ResolutionImage> image;
  engine::Ref<LabelAlias> numberLabel;
  engine::Ref<LabelAlias> nameLabel;
  // The button whose click opens the profile (the row itself when none is set).
  engine::Ref<engine::Button> button;

  // Only a PlayerRowRecord is shown; anything else is ignored.
  void SetData(const std::any& record);
  std::int64_t PlayerId() const { return playerId_; }
  // Asks for the player's public profile, with the click sound.
  void OnClick();

 private:
  std::int64_t playerId_ = 0;
};

}  // namespace riposte
