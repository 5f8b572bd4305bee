// The capsule contact test of hit detection: pairs per second over a mixed set of pairs, and one
// body of eight links against another per fight tick with cached line equations. Beside it, a
// plain closest-distance capsule test written the textbook way as the reference. The counter
// "allocs" must stay 0: the test allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/allocation_count.h"
#include "base/geometry.h"

namespace riposte {
namespace {

struct Pair {
  Point3 a0, a1, b0, b1;
  float rA, rB;
};

std::vector<Pair> MakePairs(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-3.0f, 3.0f);
  std::uniform_real_distribution<float> rad(0.05f, 0.6f);
  std::vector<Pair> pairs;
  for (int i = 0; i < n; ++i) {
    pairs.push_back({{pos(rng), pos(rng), 0},
                     {pos(rng), pos(rng), 0},
                     {pos(rng), pos(rng), 0},
                     {pos(rng), pos(rng), 0},
                     rad(rng),
                     rad(rng)});
  }
  return pairs;
}

// Reference: segment-to-segment distance against the radius sum.
float SegmentDistance(const Point2& p1, const Point2& q1, const Point2& p2, const Point2& q2) {
  const Point2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.Dot(d1), e = d2.Dot(d2), f = d2.Dot(r);
  float s = 0, t = 0;
  if (a <= 1e-10f && e <= 1e-10f) return std::sqrt(r.Dot(r));
  if (a <= 1e-10f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.Dot(r);
    if (e <= 1e-10f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.Dot(d2), denom = a * e - b * b;
      s = denom != 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Point2 c1(p1.x + d1.x * s, p1.y + d1.y * s), c2(p2.x + d2.x * t, p2.y + d2.y * t);
  return Point2::Distance(c1, c2);
}

void BM_ThickSegmentsContactPairs(benchmark::State& state) {
  const auto pairs = MakePairs(1024);
  Point3 contact, contact2;
  size_t i = 0;
  long hits = 0;
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    const Pair& p = pairs[i++ & 1023];
    hits += Geometry2D::ThickSegmentsContact(p.a0, p.a1, p.b0, p.b1, contact, contact2, nullptr,
                                             nullptr, p.rA, p.rB);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["allocs"] = static_cast<double>(bench_support::allocations.load() - before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThickSegmentsContactPairs);

void BM_ReferenceCapsuleDistancePairs(benchmark::State& state) {
  const auto pairs = MakePairs(1024);
  size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    const Pair& p = pairs[i++ & 1023];
    hits += SegmentDistance(p.a0, p.a1, p.b0, p.b1) <= p.rA + p.rB;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceCapsuleDistancePairs);

// One tick: every attacking link of one body against the defender's links in order, stopping
// at the first contact, with the links' cached line equations.
void BM_BodyAgainstBodyPerTick(benchmark::State& state) {
  constexpr int kLinks = 8;
  std::vector<Point3> nodesA, nodesB;
  for (int i = 0; i <= kLinks; ++i) {
    nodesA.emplace_back(0.3f * i, 1.0f + 0.1f * (i % 3), 0.0f);
    nodesB.emplace_back(5.0f + 0.2f * i, 0.25f * i, 0.0f);
  }
  std::vector<LineEquation> linesA(kLinks), linesB(kLinks);
  Point3 contact, contact2;
  long touches = 0;
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < kLinks; ++i) {
      Geometry2D::SetLineThrough(nodesA[i], nodesA[i + 1], linesA[i]);
      Geometry2D::SetLineThrough(nodesB[i], nodesB[i + 1], linesB[i]);
    }
    for (int a = 0; a < kLinks; ++a) {
      for (int b = 0; b < kLinks; ++b) {
        if (Geometry2D::ThickSegmentsContact(nodesA[a], nodesA[a + 1], nodesB[b], nodesB[b + 1],
                                             contact, contact2, &linesA[a], &linesB[b], 0.2f,
                                             0.3f)) {
          ++touches;
          break;
        }
      }
    }
  }
  benchmark::DoNotOptimize(touches);
  state.counters["allocs"] = static_cast<double>(bench_support::allocations.load() - before);
}
BENCHMARK(BM_BodyAgainstBodyPerTick);

}  // namespace
}  // namespace riposte
