#pragma once
// The colour-pair and icon swatches of the clan icon pickers. Main thread.
#include <any>
#include <string>

#include "online/clans/carousel_item.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"

namespace riposte {

struct ColourPair {
  engine::Color first;
  engine::Color second;
};

// A colour pair of the clan icon picker: a frame and the two colours.
class IconColorItem : public CarouselItem {
 public:
  static constexpr const char* kFrameSprite = "ui/swatches/frame";
  static constexpr const char* kFirstSprite = "ui/swatches/first";
  static constexpr const char* kSecondSprite = "ui/swatches/second";
  static constexpr const char* kNamePrefix = "Colour_";
  static constexpr const char* kNameSeparator = "_";
  engine::Ref<ResolutionImage> frame;
  engine::Ref<ResolutionImage> firstColour;
  engine::Ref<ResolutionImage> secondColour;

  void SetData(const ColourPair& pair, const engine::Ref<LayoutContainer>& owner);
  void SetScale(float factor);
};
using ColourSwatchItem = IconColorItem;

struct IconEntry {
  std::string spritePath;
};

// An icon of the clan icon picker.
class IconImageItem : public CarouselItem {
 public:
  static constexpr const char* kNamePrefix = "Icon_";
  engine::Ref<ResolutionImage> image;

  void SetData(const std::any& data, const engine::Ref<LayoutContainer>& owner);
  void SetScale(float factor);
};
using IconSwatchItem = IconImageItem;

}  // namespace riposte
