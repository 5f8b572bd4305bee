#pragma once
// The row of rewards on the pre-fight panels: up to two currency amounts and the shown item and
// counter rewards of a bundle, each an icon and an amount; a reward product the player does not
// own yet replaces the row with its picture. A row wider than the strip swings slowly from side
// to side, one step per frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/rules/reward_bundle.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class RewardStripEntry : public engine::MonoBehaviour {
 public:
  static constexpr const char* kIconFolder = "icons/items/";
  // Entries start all but invisible (never quite 0) and take their colours in one pass.
  static constexpr float kHiddenAlpha = 0.001f;
  static constexpr int kColourCountdownStart = 10000;

  float spacing = 10.0f;
  float heightCap = 100.0f;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> amountText;
  engine::Event<> SizeChanged;

  void Setup(const std::string& iconName, int64_t amount, float textSize, float scale);
  void add_SizeChanged(const engine::Delegate<void()>& listener) { SizeChanged.Add(listener); }
  void remove_SizeChanged(const engine::Delegate<void()>& listener) { SizeChanged.Remove(listener); }
  void OnTextChanged();
  // The language's fonts and metrics change the text's size: laid out again.
  void OnTextStyleChanged() { OnTextChanged(); }
  void LateUpdate() override;
  void OnDestroy() override;
  int GetColourCountdown() const { return colourCountdown_; }
  engine::Ref<engine::LayoutElement> GetLayoutElement() const { return layoutElement_; }

 private:
  void Relayout();
  void ApplyColours();
  void Unsubscribe();
  bool dirty_ = false;
  int colourCountdown_ = kColourCountdownStart;
  engine::Ref<engine::LayoutElement> layoutElement_;
  engine::Delegate<void()> textChanged_;
  bool subscribed_ = false;
  bool styleSubscribed_ = false;
};

class RewardStrip : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSecondaryIcon = "gems";
  // A product of this kind is a full picture that sizes itself.
  static constexpr const char* kFullPictureKind = "picture";
  static constexpr const char* kFullPictureFolder = "pictures/";
  static constexpr const char* kProductFolder = "items/";
  static constexpr float kPictureWidth = 500.0f;

  // What the strip reads of the game: the icon of the player's currency, the icons of the item
  // and counter definitions, the catalogue's products and whether the player owns one
  // (`FightViewHosts::rewardStrip`). The defaults read the catalogue and the game data.
  struct Product {
    std::string kind;
    std::string picture;
  };
  struct Source {
    std::function<std::string()> primaryIcon;
    std::function<std::optional<std::string>(const std::string& name)> itemIcon;
    std::function<std::optional<std::string>(const std::string& id)> counterIcon;
    std::function<std::optional<Product>(const std::string& id)> product;
    std::function<bool(const std::string& id)> owned;
    static Source Defaults();
  };
  static void ResetForTests();

  engine::Ref<engine::GameObject> entryTemplate;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<ResolutionImage> productPicture;
  float spacing = 20.0f;
  float pictureHeight = -1.0f;

  void Fill(int64_t primary, int64_t secondary, const RewardBundle& bundle, float textSize, float pictureHeight);
  void AddEntry(const engine::Ref<RewardStripEntry>& entry);
  void Relayout();
  void UpdateOverflow();
  void ScrollStep();
  void ShowProductPicture(const Product& product);
  void MarkDirty() { dirty_ = true; }
  void Update() override;
  void OnDestroy() override;

  const std::vector<engine::Ref<RewardStripEntry>>& GetEntries() const { return entries_; }
  bool IsOverflowing() const { return overflow_; }
  float GetContentWidth() const { return contentWidth_; }
  int GetScrollSteps() const { return scrollSteps_; }

 private:
  engine::Ref<RewardStripEntry> NewEntry(const std::string& iconName, int64_t amount, float textSize);
  void ClearEntries();
  std::vector<engine::Ref<RewardStripEntry>> entries_;
  bool overflow_ = false;
  float contentWidth_ = 0.0f;
  int scrollSteps_ = 360;
  bool dirty_ = true;
  engine::Delegate<void()> markDirty_;
};

}  // namespace riposte
