#pragma once
// The button that opens window 30: its picture tells whether a quest is still open, and a badge
// counts the quests that arrived since the window last showed them. Follows the service by
// itself while it lives.
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "ui/images/resolution_button.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class DailyQuestService;

class DailyQuestButton : public ResolutionButton {
 public:
  static constexpr const char* kPrefab = "ui/daily/daily_quest_button";
  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<LabelAlias> badgeLabel;

  // The prefab built by code.
  static void RegisterPrefab();
  // A copy of the prefab under the parent, set up; null (logged) without the prefab.
  static engine::Ref<DailyQuestButton> Create(const engine::Ref<engine::Transform>& parent);

  // Set up once; later calls change nothing.
  void Awake() override;
  void UpdateIcon();
  void HideBadge();
  // A negative count reads the service's.
  void UpdateBadge(int count);
  void OnClicked();
  void OnDestroy() override;

  bool IsInitialised() const { return initialised_; }
  bool IsSetUp() const { return initialised_; }
  bool BadgeShown() const;
  // The picture the button shows now (folder and name).
  const std::string& IconName() const { return icon_; }
  std::string DumpState() const override;

 private:
  void OnQuestsChanged() { UpdateIcon(); }
  void OnNewQuestCountChanged() { UpdateBadge(-1); }
  bool initialised_ = false;
  std::string icon_;
  std::shared_ptr<DailyQuestService> service_;
};

// The raid screens' older name.
using DailyQuestPanel = DailyQuestButton;

}  // namespace riposte
