/*
 * Fills pooled-looking carousel swatches from plain data: SetData attaches the item to its owner,
 * sets sprites and tint, names the object after its content and shows it, while SetScale resizes
 * the images alone.
 */
#include "online/clans/icon_picker_items.h"

#include <cmath>
#include <string>

#include "core/util/transform_extensions.h"
#include "platform/engine/number_format.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

// Rounds each channel from 0..1 to 0..255 and leaves alpha out: (1, 0.5, 0) gives "255.128.0".
std::string ColourText(const engine::Color& c) {
  const auto byte = [](float v) { return engine::FormatInt(static_cast<int>(std::lround(v * 255.0f))); };
  return byte(c.r) + "." + byte(c.g) + "." + byte(c.b);
}

void Scale(const engine::Ref<ResolutionImage>& image, float factor) {
  if (image) TransformExtensions::SetUniformScale(*image->transform(), factor);
}

}  // namespace

void IconColorItem::SetData(const ColourPair& pair, const engine::Ref<LayoutContainer>& owner) {
  Attach(owner);
  if (frame) frame->SetPath(kFrameSprite);
  if (firstColour) {
    firstColour->SetPath(kFirstSprite);
    firstColour->set_color(pair.first);
  }
  if (secondColour) {
    secondColour->SetPath(kSecondSprite);
    secondColour->set_color(pair.second);
  }
  // Red with blue gives "Colour_255.0.0_0.0.255", so a swatch can be found by its colours.
  gameObject()->set_name(kNamePrefix + ColourText(pair.first) + kNameSeparator + ColourText(pair.second));
  Show(true);
}

void IconColorItem::SetScale(float factor) {
  Scale(frame, factor);
  Scale(firstColour, factor);
  Scale(secondColour, factor);
}

void IconImageItem::SetData(const std::any& data, const engine::Ref<LayoutContainer>& owner) {
  Attach(owner);
  // The pointer form of any_cast returns null for an empty or foreign value instead of throwing;
  // the item is then attached but not filled or shown.
  const auto* entry = std::any_cast<IconEntry>(&data);
  if (!entry) return;
  if (image) {
    image->SetPath(entry->spritePath);
    image->set_color(UiPalette::TitleColor());
  }
  gameObject()->set_name(kNamePrefix + entry->spritePath);
  Show(true);
}

void IconImageItem::SetScale(float factor) { Scale(image, factor); }

}  // namespace riposte
