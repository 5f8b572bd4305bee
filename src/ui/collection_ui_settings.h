#pragma once
// The collection screen's look, read from the configuration's collection section: how its cells
// pulse (steps per half swing, image and glow alpha limits on a 0..255 scale), how long the
// achievement list's jumps take, the item icon size, the colours of the preview markers, and
// the colour of the achievement count texts and the accent colour. Until the section gives them, the defaults below.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "platform/engine/color.h"
#include "platform/engine/vector2.h"

namespace riposte {

// Two values of one limit record: the first is the low end, the second the high end.
struct LimitPair {
  float first = 1.0f;
  float second = 1.0f;
};

class CollectionUiSettings {
 public:
  // Element and attribute names of the section.
  static constexpr const char* kPulseStepsAttribute = "pulseSteps";
  static constexpr const char* kJumpTimeAttribute = "jumpTime";
  static constexpr const char* kOwnedKindAttribute = "ownedKind";
  static constexpr std::size_t kMaxKindLength = 64;
  static constexpr const char* kImageLimitsElement = "imageLimits";
  static constexpr const char* kGlowLimitsElement = "glowLimits";
  static constexpr const char* kFirstAttribute = "first";
  static constexpr const char* kSecondAttribute = "second";
  // A step count is outside input: more than this is refused.
  static constexpr int32_t kMaxPulseSteps = 1000;

  static int32_t PulseSteps();
  static LimitPair GlowLimits();
  static LimitPair ImageLimits();
  static float JumpDuration();
  // The item category the owned-items tab lists.
  static const std::string& OwnedKind();
  static void SetPulseSteps(int32_t steps);
  static void SetGlowLimits(LimitPair limits);
  static void SetImageLimits(LimitPair limits);
  // The whole section: this class's values, CollectionUiLook's and UiColours'. A value that is
  // missing or not a number keeps its default; one outside its range is logged and kept too.
  static void Load(pugi::xml_node section);
  static void ResetForTests();
};

class CollectionUiLook {
 public:
  static constexpr const char* kIconSizeElement = "iconSize";
  static constexpr const char* kMarkersElement = "markers";
  static constexpr const char* kWidthAttribute = "width";
  static constexpr const char* kHeightAttribute = "height";
  static constexpr const char* kIdleAttribute = "idle";
  static constexpr const char* kActiveAttribute = "active";

  static engine::Vector2 IconSize();
  static engine::Color IdleMarkerColour();
  static engine::Color ActiveMarkerColour();
};

class UiColours {
 public:
  static constexpr const char* kCountTextAttribute = "countText";
  static constexpr const char* kAccentAttribute = "accent";
  static engine::Color CountText();
  // The colour that marks what the game is busy with (the leaderboards' loading cover).
  static engine::Color Accent();
};

}  // namespace riposte
