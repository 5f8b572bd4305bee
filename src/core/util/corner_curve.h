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

  explicit BasicCornerCurve(int n) { SetSegments(n); }

  // The weights of n points a corner; a curve is made once and set again when n changes.
  void SetSegments(int n) {
    segments = n;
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

  // Sample into the first `segments` entries of a list that only ever grows: a list kept from
  // corner to corner keeps its point objects whatever the count, so sampling allocates nothing
  // once the list has been as long as the longest corner. Entries past the count are stale.
  void SampleInto(const Point& a, const Point& b, const Point& c, PointList& points) {
    startPoint->SetMidpoint(a, b);
    endPoint->SetMidpoint(b, c);
    const size_t n = static_cast<size_t>(segments < 0 ? 0 : segments);
    if (points.size() < n) points.resize(n);
    Fill(*startPoint, b, *endPoint, n, points);
  }

  // Entry k of the list is the curve point at t = k/n; p0 itself is not produced. A list of the
  // right length keeps its point objects.
  void SampleBetween(const Point& p0, const Point& p1, const Point& p2, int n, PointList& points) const {
    if (static_cast<int>(points.size()) != n) points.resize(static_cast<size_t>(n < 0 ? 0 : n));
    Fill(p0, p1, p2, points.size(), points);
  }

  std::shared_ptr<Point> startPoint = std::make_shared<Point>();
  std::shared_ptr<Point> endPoint = std::make_shared<Point>();
  float step2 = 0.0f;
  float firstDelta = 0.0f;
  float deltaStep = 0.0f;
  int segments = 0;

 private:
  void Fill(const Point& p0, const Point& p1, const Point& p2, size_t n, PointList& points) const {
    float w0 = 1.0f;
    float w1 = 0.0f;
    float w2 = 0.0f;
    float acc = firstDelta;
    for (size_t k = 0; k < n; ++k) {
      auto& p = points[k];
      if (!p) p = std::make_shared<Point>();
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
};

using CornerCurve = BasicCornerCurve<Point3>;
using SplineSampler = CornerCurve;
using BezierWalker = CornerCurve;
using BezierSteps = CornerCurve;

}  // namespace riposte
