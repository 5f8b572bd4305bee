#pragma once
// The pre-fight panels' settings: how often the two views of a panel swap and how long the fade
// takes, which view comes first (0: the first), how fast a too-wide reward strip swings (radians
// per frame), and the grades a fight's rating earns. Held here, below the panels, because the
// configuration reads them.
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct PreFightPanelSettings {
  static constexpr const char* kSwapIntervalAttribute = "swapInterval";
  static constexpr const char* kFadeTimeAttribute = "fadeTime";
  static constexpr const char* kFirstViewAttribute = "firstView";
  static constexpr const char* kSwingSpeedAttribute = "swingSpeed";

  float swapInterval = 3.0f;
  float fadeTime = 0.4f;
  int firstViewSwitch = 0;
  float swingSpeed = 0.01f;

  static PreFightPanelSettings& Get() {
    static PreFightPanelSettings settings;
    return settings;
  }
  // The attributes of the section replace the settings they name; a malformed number, or a
  // time or speed that is not a finite number of at least 0, keeps the setting.
  static void Load(pugi::xml_node section);
  static void ResetForTests() { Get() = PreFightPanelSettings(); }
};

// A grade of the pre-fight panels: a rating above its threshold earns it.
struct PreFightGrade {
  float threshold = 0.0f;
  std::string nameAlias;
};

class PreFightGrades {
 public:
  // At most this many grades are read.
  static constexpr std::size_t kMaxGrades = 16;
  static constexpr const char* kGradeElement = "grade";
  static constexpr const char* kThresholdAttribute = "threshold";
  static constexpr const char* kNameAttribute = "name";

  static const std::vector<PreFightGrade>& Get();
  static void Set(std::vector<PreFightGrade> grades);
  // <preFightGrades><grade threshold="20" name="grade_b"/>...</preFightGrades>: every grade child
  // in order; a malformed threshold reads as 0. A section without grades leaves the list.
  static void Load(pugi::xml_node section);
  static void ResetForTests();
};

}  // namespace riposte
