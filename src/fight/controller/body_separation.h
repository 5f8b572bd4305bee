#pragma once
// Keeps the two fighters' bodies from passing through each other: nothing in the moves or the
// body physics holds one body away from the other, so after the moves have moved them each tick
// the controller pushes two overlapping bodies apart.

namespace riposte {

// The width a body takes on the floor, centred on its root node: the sample bodies' elbows stand
// about 35 units apart, so two bodies closer than this would show one inside the other.
inline constexpr float kBodyWidth = 40.0f;

// One body's root x and the range of x it may be pushed within (the arena less its margins).
struct SeparationSpan {
  float x = 0.0f;
  float low = 0.0f;
  float high = 0.0f;
};

// How far each body moves.
struct SeparationShift {
  float left = 0.0f;
  float right = 0.0f;
};

// `left` is the body with the smaller x. Overlapping bodies of width `width` each move out by
// half the overlap; one that a wall stops leaves the rest of the way to the other. A body
// already beyond its range is not pulled back into it.
SeparationShift SeparateBodies(const SeparationSpan& left, const SeparationSpan& right, float width);

}  // namespace riposte
