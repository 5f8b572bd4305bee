#pragma once
// The menu buttons of the list screens: a view shows one hub entry (its icon found in a few
// sprite folders, a countdown badge whose value is the moment it ends, an optional frame
// animation) and places itself by the entry's anchors; a group asks its factory for the views
// of its key and keeps one or a set of them, shown or hidden by their section. Entry fields
// as the view reads them: Text = icon, Reference = badge key, Expiry = badge value, Detail =
// folder (and animation name), DetailMode = animation mode, IsListEntry = alternative parent,
// Width = frame duration, Target = order, Section = visibility mode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/popup_base.h"
#include "ui/text/duration_label.h"
#include "ui/widgets/hub_entry_registry.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class NamedItemView : public UiElement, public HubItemView {
 public:
  static constexpr const char* kIconMarkerOpen = "[";
  static constexpr const char* kIconMarkerClose = "]";
  static constexpr const char* kMenuFolder = "ui/menu/";
  static constexpr const char* kSilentMarker = "silent";
  static constexpr float kDefaultFrameDuration = 0.1f;
  // The countdown badge's unit words (in the language files) and separator.
  static constexpr const char* kBadgeDaysAlias = "menu_badge_days";
  static constexpr const char* kBadgeHoursAlias = "menu_badge_hours";
  static constexpr const char* kBadgeMinutesAlias = "menu_badge_minutes";
  static constexpr const char* kBadgeSecondsAlias = "menu_badge_seconds";
  static constexpr const char* kBadgeSeparator = " ";

  engine::Ref<ResolutionImage> icon;
  engine::Ref<DurationLabel> badge;
  engine::Ref<NamedElement> pathNode;
  engine::Ref<engine::Transform> badgePositionA;
  engine::Ref<engine::Transform> badgePositionB;
  engine::Ref<FrameAnimator> animator;
  bool useBadgePositionA = false;

  int32_t Order() const { return order_; }
  void SetOrder(int32_t order) { order_ = order; }
  int32_t ExtraValue() const { return extra_value_; }
  void SetExtraValue(int32_t value) { extra_value_ = value; }
  float IconScale() const { return icon_scale_; }
  void SetIconScale(float scale) { icon_scale_ = scale; }
  const HubEntry& Record() const { return record_; }
  bool HasRecord() const { return has_record_; }
  engine::Ref<engine::RectTransform> Rectangle();

  // A different record is stored and shown; the same one changes nothing.
  void SetRecord(const HubEntry& record) override;
  // False when the frame animation could not be loaded (logged; the rest was done).
  bool RefreshView();
  void Refresh() override { RefreshView(); }
  // The icon name the record's text stands for.
  static std::string IconName(const std::string& text);
  // The badge's value: the expiry, or the profile's named value under the key.
  int64_t BadgeValue() const;

  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  void IconStep();
  void BadgeStep();
  bool AnimationStep();

  int32_t order_ = -1;
  int32_t extra_value_ = 0;
  float icon_scale_ = 0.0f;
  HubEntry record_;
  bool has_record_ = false;
  engine::Ref<engine::RectTransform> rect_;
};

class NamedItemGroup : public PopupBase {
 public:
  // Where the views come from: one for a key, or the list for a key.
  class Factory {
   public:
    virtual ~Factory() = default;
    virtual engine::Ref<NamedItemView> MakeView(const std::string& key) = 0;
    virtual std::vector<engine::Ref<NamedItemView>> MakeViews(const std::string& key) = 0;
  };

  engine::Ref<engine::Transform> alternativeParent;
  std::string groupKey;
  float width = 320.0f;
  std::shared_ptr<Factory> factory;

  void ShowSingle();
  // Old views no new one matches (object name and icon) are taken away too.
  void ShowAll();
  void RemoveSingle();
  void RemoveAll();
  void SetFirstGroupVisible(bool visible);
  void SetSecondGroupVisible(bool visible);
  engine::Ref<NamedItemView> Single() const { return single_; }
  const std::vector<engine::Ref<NamedItemView>>& Views() const { return views_; }

 protected:
  void OnRelease() override;

 private:
  void Place(const engine::Ref<NamedItemView>& view);
  engine::Ref<NamedItemView> single_;
  std::vector<engine::Ref<NamedItemView>> views_;
};

// The group's factory: the data set's menu records of the key (menu_button_records.h), then
// the hub's entry registry's placed cards, each a copy of the view template showing its record.
class HubEntryItemFactory : public NamedItemGroup::Factory {
 public:
  explicit HubEntryItemFactory(engine::Ref<engine::GameObject> viewTemplate) : template_(std::move(viewTemplate)) {}
  engine::Ref<NamedItemView> MakeView(const std::string& key) override;
  std::vector<engine::Ref<NamedItemView>> MakeViews(const std::string& key) override;
  // A menu record's button pressed: the entry trigger with its name, or its own message.
  static void OnMenuButton(const std::string& name);
  static constexpr const char* kInfoTitlePrefix = "menu_title_";
  static constexpr const char* kInfoTextPrefix = "menu_info_";
  static constexpr const char* kInfoButton = "button_ok";

 private:
  engine::Ref<engine::GameObject> template_;
};

}  // namespace riposte
