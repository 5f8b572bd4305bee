#pragma once
// The colours of the user interface (window titles, checkbox labels, list lines); the titles'
// is the style's.
#include <array>

#include "platform/engine/color.h"
#include "ui/ui_constants.h"
#include "ui/style_settings.h"

namespace riposte {

class UiPalette {
 public:
  static engine::Color TitleColor() { return StyleSettings::TitleTextColour(); }
  // The dark brown of texts on the light panels (the windows' label colour).
  static engine::Color TextColor() { return UiConstants::TextBrown; }
  // The pictures of the five pre-fight grades, lowest first.
  static const std::array<const char*, 5>& GradeSprites() { return UiConstants::ImagePaths; }
  static engine::Color CheckboxLabelColor() { return engine::Color(0.9f, 0.9f, 0.9f, 1.0f); }
  static engine::Color DefaultColor() { return engine::Color(1.0f, 1.0f, 1.0f, 1.0f); }
  static engine::Color LabelColor() { return engine::Color(0.8f, 0.8f, 0.8f, 1.0f); }
  // Behind light texts: a window's panel and its buttons.
  static engine::Color PanelColor() { return engine::Color(0.13f, 0.16f, 0.22f, 1.0f); }
  static engine::Color ButtonColor() { return engine::Color(0.12f, 0.42f, 0.24f, 1.0f); }
};

}  // namespace riposte
