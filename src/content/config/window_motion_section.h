#pragma once
// The window motion of the master configuration.
#include <pugixml.hpp>

namespace riposte {

class WindowMotionSection {
 public:
  struct Motion {
    float duration = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float endX = 0.0f, endY = 0.0f;
  };
  struct Extra {
    float values[3] = {0.0f, 0.0f, 0.0f};
  };
  static void Load(pugi::xml_node section);
  static Motion& GetMotion();
  static Extra& GetExtra();
  static void Reset();
};

}  // namespace riposte
