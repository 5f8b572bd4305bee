#pragma once
// The button whose pictures follow the texture-quality setting: its target graphic is a
// resolution image, and its highlighted, pressed and disabled sprites are looked up by name.
#include <string>

#include "platform/engine/assets.h"
#include "platform/ui/selectable.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class ResolutionButton : public UiElement {
 public:
  // On the button's target graphic when it is a resolution image (other buttons: ignored).
  static void SetOn(engine::Selectable* button, const std::string& prefix, const std::string& path);
  static void CopyImageToStates(engine::Selectable* button);
  // No sprite when the name has none; the other two states stay.
  static void SetHighlightedSprite(engine::Selectable* button, const std::string& prefix, const std::string& name);
  static void SetPressedSprite(engine::Selectable* button, const std::string& prefix, const std::string& name);
  static void SetDisabledSprite(engine::Selectable* button, const std::string& prefix, const std::string& name);
  static void ReloadSprite(const engine::Ref<engine::Sprite>& sprite);

  void HighlightedSprite(const engine::Ref<engine::Sprite>& sprite);
  void PressedSprite(const engine::Ref<engine::Sprite>& sprite);
  void DisabledSprite(const engine::Ref<engine::Sprite>& sprite);
  void ReloadStateSprites();

  void Awake() override;
};

}  // namespace riposte
