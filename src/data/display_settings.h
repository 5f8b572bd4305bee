#pragma once
// Static settings that configuration sections fill: the list view style of the hub screens
// and the display scale profile of the fight view; and the caption of the two-state toggle.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace riposte {

// The list view style, from its section of the master configuration.
class ListViewStyle {
 public:
  struct FloatPair {
    float First = 0.0f;
    float Second = 0.0f;
  };
  static int Count() { return state().count; }
  static FloatPair PairA() { return state().pairA; }
  static FloatPair PairB() { return state().pairB; }
  static float Duration() { return state().duration; }  // seconds

  // Count from the first attribute of the first child (default 1), the pairs from the second
  // and third (defaults 1), the duration from the first attribute of the fourth, in frames.
  static void Load(pugi::xml_node section);
  static void ResetForTests() { state() = State(); }

 private:
  struct State {
    int count = 1;
    FloatPair pairA, pairB;
    float duration = 0.0f;
  };
  static State& state();
};

// Two scales of the fight view, mapped linearly from the screen width in centimetres.
class DisplayScaleProfile {
 public:
  struct Range {
    float First;
    float Second;
  };
  Range RangeA{1.0f, 1.0f};
  Range RangeB{1.0f, 1.0f};
  Range ScreenRange{15.0f, 30.0f};  // centimetres

  static DisplayScaleProfile& Instance();
  // Reads the view child of the switch section; throws ConfigError when the child is missing
  // or one of its three attributes is not a pair of numbers.
  void Load(pugi::xml_node section);

  // Over the device's screen width (DeviceInfo::ScreenWidthCm).
  float ScaleA() const;
  float ScaleB() const;
  float ScaleA(float screen_width_cm) const { return Remap(ScreenRange, RangeA, screen_width_cm); }
  float ScaleB(float screen_width_cm) const { return Remap(ScreenRange, RangeB, screen_width_cm); }
  // From screen range (c, d) onto (a, b); the midpoint when c and d are (almost) equal.
  static float Remap(Range screen, Range out, float value);
  std::string Describe(float screen_width_cm) const;
};

// The caption of a two-state toggle: fixed texts for 0 and 1, the empty text otherwise.
std::string_view ToggleCaption(int state);

}  // namespace riposte
