/*
 * Holds the camera values in one shared instance and fills them from the attributes of a
 * configuration section. Load assigns every field, with fallbacks equal to the values a new object
 * starts with, so nothing from an earlier load remains.
 */
#include "content/config/fight_camera_section.h"

#include "content/config/section_names.h"
#include "data/config_names.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

}  // namespace

FightCameraSection::FightCameraSection()
    : FocusNodeA(sn::CameraTextADefault), FocusNodeB(sn::CameraTextBDefault) {}

FightCameraSection& FightCameraSection::Instance() {
  static FightCameraSection section;
  return section;
}

void FightCameraSection::Load(pugi::xml_node section) {
  FocusNodeA = XmlUtils::GetString(section.attribute(sn::CameraTextAAttribute),
                                   sn::CameraTextADefault);
  FocusNodeB = XmlUtils::GetString(section.attribute(sn::CameraTextBAttribute),
                                   sn::CameraTextBDefault);
  EdgeTolerance = XmlUtils::GetFloat(section.attribute(sn::CameraValueAAttribute), 0.0f);
  // The fallback is negative because the width is used only above 0, so it switches the width off.
  MinVisibleWidth = XmlUtils::GetFloat(section.attribute(sn::CameraValueCAttribute), -1.0f);
  EdgeMargin = XmlUtils::GetFloat(section.attribute(sn::CameraValueBAttribute), 0.0f);
}

}  // namespace riposte
