#pragma once
// Gizmo lines as a recorder: headless nothing draws them, so each line is kept (from, to and
// the colour current when it was drawn) for tests and tools to read. The colour stays until
// set again; the test reset clears both. Main thread.
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/vector3.h"

namespace engine {

class Gizmos {
 public:
  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
  };

  static Color color();
  static void set_color(const Color& color);
  static void DrawLine(const Vector3& from, const Vector3& to);

  static const std::vector<Line>& drawn();
  static void ClearDrawn();
  static void ResetForTests();
};

}  // namespace engine
