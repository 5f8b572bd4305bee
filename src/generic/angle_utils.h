#pragma once
// Directions as angles in degrees, counter-clockwise from the positive x axis, in [0, 360).
// Single precision.
namespace riposte {

struct AngleUtils {
  // Of the vector from point 1 to point 2.
  static float AngleBetween(float x1, float y1, float x2, float y2);
  // Of the vector (x, y); 0 for the zero vector.
  static float AngleOf(float x, float y);
};

}  // namespace riposte
