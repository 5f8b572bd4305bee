#pragma once
// Two points of its own (copies of those it is made from), for the fight data records that keep
// a span between two places.
#include "base/points.h"

namespace riposte {

struct PointSegment {
  PointSegment() = default;
  PointSegment(const Point3& a, const Point3& b) : first(a), second(b) {}
  Point3 first;
  Point3 second;
};

}  // namespace riposte
