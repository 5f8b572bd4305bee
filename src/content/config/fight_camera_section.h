#pragma once
// The fight camera of the master configuration.
#include <string>

#include <pugixml.hpp>

namespace riposte {

struct FightCameraSection {
  std::string FocusNodeA;
  std::string FocusNodeB;
  float EdgeTolerance = 0.0f;   // value a
  float MinVisibleWidth = -1.0f;  // value c; used only above 0
  float EdgeMargin = 0.0f;      // value b
  FightCameraSection();
  static FightCameraSection& Instance();
  void Load(pugi::xml_node section);
};
using CameraSettings = FightCameraSection;

}  // namespace riposte
