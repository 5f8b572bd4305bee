#pragma once
// The button that shows one item entry as a card in the inventory and loadout screens: bound
// to an entry (named after it, tagged with its key for tutorial paths), hidden when used up,
// locked while selected, faded and shaken when a drop is refused.
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "ui/images/resolution_button.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/pointer_overlay.h"

namespace riposte {

// What a card needs of the item entry it shows; the meta-game's item entries answer it.
class ItemCardEntry {
 public:
  virtual ~ItemCardEntry() = default;
  // The definition's name: the card's object takes it.
  virtual std::string GetName() const = 0;
  // The fixed form of the definition's name and the entry id, for tutorial paths.
  virtual std::string GetKey() const = 0;
  virtual bool IsVisible() const = 0;
};

class ItemCardButton : public ResolutionButton {
 public:
  static constexpr const char* kSpriteFolder = "ui/cards";
  static constexpr const char* kImagePrefix = "card";
  static constexpr const char* kAlternativeImagePrefix = "card_alt";
  static constexpr const char* kDisabledPrefix = "card_off";
  static constexpr const char* kPressedPrefix = "card_down";
  static constexpr const char* kMarker = "hd";
  static constexpr const char* kSeparator = "_";
  static constexpr const char* kShakeSound = "card_refused";
  static constexpr float kShakeVolume = 0.35f;
  static constexpr float kShakePitch = 1.0f;
  static constexpr float kShakeDistance = 10.0f;
  static constexpr float kShakeDuration = 0.4f;
  static constexpr int kShakeVibrato = 16;

  const std::shared_ptr<const ItemCardEntry>& Entry() const { return entry_; }
  void SetEntry(std::shared_ptr<const ItemCardEntry> entry);
  // Active exactly when the entry is visible and the card is not hidden.
  void SetHidden(bool hidden);
  bool Hidden() const { return hidden_; }
  void SetLocked(bool locked);
  void SetCaption(const std::string& alias);
  // Picks the normal or the alternative set and returns the disabled sprite's name (also kept
  // as the highlighted sprite shown while pressed).
  std::string SetSprites(const std::string& normal1, const std::string& normal2, const std::string& normal3,
                         const std::string& alternative1, const std::string& alternative2,
                         const std::string& alternative3, bool useAlternative);
  void Click();
  void FadeTo(float alpha, float seconds);
  void Shake(float x, float y);
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Marked() const { return marked_; }
  void SetMarked(bool marked) { marked_ = marked; }
  const std::string& HighlightedSpriteName() const { return highlighted_name_; }
  std::shared_ptr<engine::tween::Tweener> ActiveTween() const { return tween_; }

  // Set by the card's builder.
  engine::Ref<LabelAlias> caption;
  engine::Ref<NamedElement> nameTag;
  // Switched off while the list screen probes what lies under a dragged card.
  engine::Ref<engine::Behaviour> dropProbe;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnDestroy() override;

 private:
  void StopTween();

  std::shared_ptr<const ItemCardEntry> entry_;
  bool marked_ = false;
  bool hidden_ = false;
  float alpha_ = 1.0f;
  std::shared_ptr<engine::tween::Tweener> tween_;
  std::string highlighted_name_;
};

}  // namespace riposte
