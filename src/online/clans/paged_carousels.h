#pragma once
// Two horizontal carousels on a circular layout container: one item is centred at a time, two
// arrows step one item left or right, tapping an item scrolls it to the middle, and the centred
// item is drawn larger. BossCarousel picks a raid boss (each item a BossEntry that shows whether
// the player's dan is high enough); IconLayerCarousel is one layer of the clan icon editor. The
// arrows hide while a step moves and come back on the container's next Moved event. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "online/clans/carousel_item.h"
#include "online/clans/icon_picker_items.h"
#include "platform/engine/event.h"
#include "ui/images/resolution_button.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

class RaidNode;
using RaidBossDef = RaidNode;

// The parts both carousels share: the container, the arrows, the scales and the arrow steps.
class PagedCarousel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kArrowFolder = "ui/arrows/";
  static constexpr const char* kArrowPressed = "arrow_pressed";
  static constexpr const char* kArrowDisabled = "arrow_disabled";
  static constexpr int32_t kStepEase = 5;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kItemWidth = 150.0f;
  static constexpr float kItemHeight = 150.0f;

  engine::Ref<LayoutContainer> container;
  engine::Ref<engine::Button> firstArrow;   // steps +1
  engine::Ref<engine::Button> secondArrow;  // steps -1
  float selectedScale = 1.0f;
  float otherScale = 1.0f;

  void SetScales(float selected, float other);
  void SetArrowsVisible(bool visible);
  bool ArrowsVisible() const;
  virtual void RefreshArrows() = 0;
  // One step of the arrows: +1 or -1.
  void Step(int32_t step);

 protected:
  // Scales, the container's layout and Moved event, and both arrows.
  void InitCommon();
  virtual void OnMoved(const engine::Ref<PanelBase>& centred) = 0;
  // Builds a circular container with its arrows on the root (the code-built prefabs).
  static void BuildParts(PagedCarousel& carousel, engine::GameObject& root, float width);

 private:
  bool wired_ = false;
};

// A raid boss of the boss carousel: its picture, name and, when the player's dan is too low, the
// lock with the minimum dan over a dark tint.
class BossEntry : public PanelBase {
 public:
  static constexpr const char* kImageFolder = "ui/bosses/";
  static constexpr const char* kLockImage = "ui/icons/lock";
  static constexpr const char* kObjectPrefix = "Boss_";
  static constexpr const char* kInitialDanText = "0";
  static constexpr const char* kPrefabKey = "BossEntry";
  static engine::Color LockedTint() { return engine::Color(30.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 1.0f); }

  engine::Ref<engine::Transform> scaledPart;
  engine::Ref<ResolutionImage> bossImage;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<ResolutionImage> lockImage;
  engine::Ref<LabelAlias> minDanLabel;

  // A new entry's parts on the root.
  static engine::Ref<BossEntry> BuildInto(engine::GameObject& root);
  void Init(const std::shared_ptr<const RaidBossDef>& boss, const engine::Ref<LayoutContainer>& owner);
  void SetData(const std::shared_ptr<const RaidBossDef>& boss);
  void Refresh();
  const std::shared_ptr<const RaidBossDef>& get_Definition() const { return boss_; }
  bool get_IsLocked() const { return locked_; }
  std::string GetImagePath() const;
  void SetScale(float scale);
  void OnClick();
  std::string DumpState() const override;

 private:
  std::shared_ptr<const RaidBossDef> boss_;
  engine::Ref<LayoutContainer> owner_;
  bool locked_ = false;
  bool wired_ = false;
};

class BossCarousel : public PagedCarousel {
 public:
  // A carousel's parts on the root (window 35's prefab builds it so).
  static engine::Ref<BossCarousel> BuildInto(engine::GameObject& root, float width);

  // Raised with the centred entry (null when the centred item is none).
  engine::Event<engine::Ref<BossEntry>> Centred;

  void Init();
  void SetItems(const std::vector<std::shared_ptr<const RaidBossDef>>& bosses);
  void RefreshArrows() override;
  void MoveToIndex(int32_t index, float duration);
  void ClearEntries() { entries_.clear(); }
  int32_t GetFirstVisibleIndex() const;
  const std::vector<std::shared_ptr<const RaidBossDef>>& Entries() const { return entries_; }
  std::string DumpState() const override;

 protected:
  void OnMoved(const engine::Ref<PanelBase>& centred) override;

 private:
  std::vector<std::shared_ptr<const RaidBossDef>> entries_;
};

// An entry of an icon layer: a picture of layer 0 or 1, or a colour pair of layer 2.
using IconLayerEntry = std::variant<IconEntry, ColourPair>;

class IconLayerCarousel : public PagedCarousel {
 public:
  static engine::Ref<IconLayerCarousel> BuildInto(engine::GameObject& root, float width);

  // Raised with the layer index when the player centres an item (never while building).
  engine::Event<int32_t> LayerMoved;

  void Init(int32_t layer, std::function<void(int32_t)> handler);
  void SetItems(const std::vector<IconLayerEntry>& entries);
  void RefreshArrows() override;
  void SelectIndex(int32_t index);
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  void NotifyCentered();
  // The centred item's entry index; -1 without one.
  int32_t GetCurrentIndex() const;
  int32_t get_ItemCount() const { return static_cast<int32_t>(entries_.size()); }
  int32_t Layer() const { return layer_; }
  bool IsReady() const { return ready_; }
  std::string DumpState() const override;

 protected:
  void OnMoved(const engine::Ref<PanelBase>& centred) override;

 private:
  std::vector<IconLayerEntry> entries_;
  std::vector<engine::Ref<CarouselItem>> items_;
  int32_t layer_ = 0;
  bool ready_ = true;
};

}  // namespace riposte
