#pragma once
// The fight health bars' settings from the master configuration: the smallest fill a bar shows
// for a fighter that still has health, so a last sliver stays visible.
#include <pugixml.hpp>

namespace riposte {

class HealthBarConfig {
 public:
  static constexpr char kSection[] = "healthBars";
  static constexpr char kMinimumElement[] = "minimumFill";
  static constexpr char kMinimumAttribute[] = "value";

  // The minimum from the first attribute of the section's minimum child, as a float (0 when
  // missing or not a number).
  static void Load(pugi::xml_node section);
  static float GetMinVisibleFill() { return MinFill(); }
  static void SetMinVisibleFill(float fill) { MinFill() = fill; }
  // A positive fill below the minimum is raised to it; 0 (and less) stays.
  static float VisibleFill(float fill) {
    const float minimum = MinFill();
    return fill > 0.0f && fill < minimum ? minimum : fill;
  }

 private:
  static float& MinFill() {
    static float fill = 0.0f;
    return fill;
  }
};

}  // namespace riposte
