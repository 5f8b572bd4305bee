#pragma once
// Smooths one corner of a polyline: from three points A, B, C it fills a list with N points of
// the quadratic Bezier curve from the midpoint of A and B, pulled towards B, to the midpoint of
// B and C. Consecutive corners join without a kink. The weights are stepped by forward
// differences in 32-bit floats, in a fixed order. The point type needs float members x, y, z
// and SetMidpoint.
#include <memory>
#include <vector>

#include "base/points.h"

namespace riposte {

template <class Point>
class BasicCornerCurve {
 public:
  using PointList = std::vector<std::shared_ptr<Point>>;

  explicit BasicCornerCurve(int n) : segments(n) {
    const float d = 1.0f / static_cast<float>(n);
    step2 = d * 2.0f;
    firstDelta = -d / static_cast<float>(n);
    deltaStep = firstDelta * -2.0f;
  }

  void Sample(const Point& a, const Point& b, const Point& c, PointList& points) {
    startPoint->SetMidpoint(a, b);
    endPoint->SetMidpoint(b, c);
    SampleBetween(*startPoint, b, *endPoint, segments, points);
  }

  // Entry k of the list is the curve point at t = k/n; p0 itself is not produced. A list of the
  // right length keeps its point objects.
  void SampleBetween(const Point& p0, const Point& p1, const Point& p2, int n, PointList& points) const {
    if (static_cast<int>(points.size()) != n) points.resize(static_cast<size_t>(n < 0 ? 0 : n));
    for (auto& p : points) {
      if (!p) p = std::make_shared<Point>();
    }
    float w0 = 1.0f;
    float w1 = 0.0f;
    float w2 = 0.0f;
    float acc = firstDelta;
    for (auto& p : points) {
      const float f = acc + deltaStep;
      acc = f;
      const float rest = step2 - f;
      w0 = w0 - rest;
      w1 = w1 + (rest - f);
      w2 = w2 + f;
      p->x = w0 * p0.x + w1 * p1.x + w2 * p2.x;
      p->y = w0 * p0.y + w1 * p1.y + w2 * p2.y;
      p->z = w0 * p0.z + w1 * p1.z + w2 * p2.z;
    }
  }

  std::shared_ptr<Point> startPoint = std::make_shared<Point>();
  std::shared_ptr<Point> endPoint = std::make_shared<Point>();
  float step2 = 0.0f;
  float firstDelta = 0.0f;
  float deltaStep = 0.0f;
  int segments = 0;
};

using CornerCurve = BasicCornerCurve<Point3>;
using SplineSampler = CornerCurve;
using BezierWalker = CornerCurve;
using BezierSteps = CornerCurve;

}  // namespace riposte
