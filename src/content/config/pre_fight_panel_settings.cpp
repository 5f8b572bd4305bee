/*
 * Reads two configuration sections into process-wide state held in function-local statics. The
 * panel settings are changed in place, attribute by attribute, while the grades are built in a
 * separate list and then moved in whole. A later load therefore starts from whatever the earlier
 * one left.
 */
#include "content/config/pre_fight_panel_settings.h"

#include <cmath>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

std::vector<PreFightGrade>& Grades() {
  static std::vector<PreFightGrade> grades;
  return grades;
}

void ReadNonNegative(pugi::xml_node section, const char* name, float& value) {
  // The current value is the fallback, so a missing attribute changes nothing. With 3.0 held, "-1"
  // is read but refused, and 3.0 stays.
  const float read = XmlUtils::GetFloat(section.attribute(name), value);
  if (std::isfinite(read) && read >= 0.0f) value = read;
}

}  // namespace

void PreFightPanelSettings::Load(pugi::xml_node section) {
  PreFightPanelSettings& s = Get();
  ReadNonNegative(section, kSwapIntervalAttribute, s.swapInterval);
  ReadNonNegative(section, kFadeTimeAttribute, s.fadeTime);
  ReadNonNegative(section, kSwingSpeedAttribute, s.swingSpeed);
  s.firstViewSwitch = XmlUtils::GetInt(section.attribute(kFirstViewAttribute), s.firstViewSwitch);
}

const std::vector<PreFightGrade>& PreFightGrades::Get() { return Grades(); }
void PreFightGrades::Set(std::vector<PreFightGrade> grades) { Grades() = std::move(grades); }
void PreFightGrades::ResetForTests() { Grades().clear(); }

void PreFightGrades::Load(pugi::xml_node section) {
  std::vector<PreFightGrade> grades;
  for (pugi::xml_node node : section.children(kGradeElement)) {
    if (grades.size() >= kMaxGrades) {
      Log::Warning("Pre-fight grades: only the first grades are read");
      break;
    }
    PreFightGrade grade;
    grade.threshold = XmlUtils::GetFloat(node.attribute(kThresholdAttribute), 0.0f);
    grade.nameAlias = XmlUtils::GetString(node.attribute(kNameAttribute));
    grades.push_back(std::move(grade));
  }
  // An empty result is not stored, so the grades of an earlier load or Set survive.
  if (!grades.empty()) Grades() = std::move(grades);
}

}  // namespace riposte
