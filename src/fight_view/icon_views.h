#pragma once
// Small views of the result panels: a sprite with an optional frame that reports its size to a
// layout, a sprite beside a short text, and an item's picture. Every part may be missing: the
// step that needs it is then skipped.
#include <string>

#include "content/items/shop_item.h"
#include "base/file_paths.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/ui/layout_group.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/transition_panel.h"

namespace riposte {

class IconView : public engine::MonoBehaviour, public TransitionIcon {
 public:
  engine::Ref<ResolutionImage> icon;
  engine::Ref<engine::Component> frame;
  engine::Ref<engine::LayoutElement> layoutElement;
  std::string folder{FilePathNames::kAssetFolder1};

  engine::Ref<ResolutionImage> GetIcon() const { return icon; }
  engine::Ref<engine::Component> GetFrame() const { return frame; }
  // The folder, then the name; the image takes its sprite's native size.
  void SetSprite(const std::string& name);
  void ShowFrame();
  // Scales the icon and the frame (z 0) and sizes the view and its layout to the scaled icon.
  void Fit(float scaleX, float scaleY);
  // Only with a rectangle and a layout element; nothing otherwise.
  void SetSize(float width, float height);

  // As a step of the scene change's strip: the frame marks a step done.
  void SetIconSprite(const std::string& name) override { SetSprite(name); }
  void MarkDone() override { ShowFrame(); }
  void FitTo(float width, float height) override { SetSize(width, height); }
  void FitFrameTo(float width, float height) override;
  engine::Ref<engine::Graphic> FadingImage() const override { return icon; }
  engine::Ref<engine::Graphic> FadingFrame() const override;
};

class IconTextView : public engine::MonoBehaviour {
 public:
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> label;
  // When set, the view re-reads its parts' widths after each change.
  engine::Ref<engine::Component> layoutRoot;

  void SetImage(const std::string& path);
  void SetText(const std::string& text);
  void SetColor(const engine::Color& color);
  void Refresh();
  // The widths Refresh read last (icon, label) and how often it did.
  float GetIconWidth() const { return iconWidth_; }
  float GetLabelWidth() const { return labelWidth_; }
  int GetRefreshCount() const { return refreshCount_; }

 private:
  float iconWidth_ = 0.0f;
  float labelWidth_ = 0.0f;
  int refreshCount_ = 0;
};

class ItemIconView : public engine::MonoBehaviour {
 public:
  engine::Ref<ResolutionImage> icon;
  void SetItem(const ShopItem& item);
};

}  // namespace riposte
