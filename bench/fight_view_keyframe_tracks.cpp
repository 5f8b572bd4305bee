// A frame of 1,000 keyframe tracks (four keys each, straight and curved, one step of 1/60 s and
// one value read per track), beside the plain loop over the same values: each track's piece
// evaluated at its own time with no key walking. The goal is the tracks' frame within 1 % of a
// 60 Hz frame (167 us).
#include <benchmark/benchmark.h>

#include <vector>

#include "fight_view/keyframe_track.h"

namespace {

constexpr int kTracks = 1000;
constexpr float kStep = 1.0f / 60.0f;

std::vector<riposte::KeyframeTrack> MakeTracks() {
  std::vector<riposte::KeyframeTrack> tracks(kTracks);
  for (int i = 0; i < kTracks; ++i) {
    const float f = static_cast<float>(i % 7);
    tracks[i].AddKey(0.25f + 0.01f * f, 0.0f, 0.0f);
    tracks[i].AddKey(0.5f, 10.0f + f, i % 2 ? 1.5f : 0.0f);
    tracks[i].AddKey(0.125f, -4.0f, 0.0f);
    tracks[i].AddKey(1.0f, 3.0f, i % 3 ? -0.5f : 0.0f);
  }
  return tracks;
}

void BM_KeyframeTracksFrame(benchmark::State& state) {
  std::vector<riposte::KeyframeTrack> tracks = MakeTracks();
  float sum = 0.0f;
  for (auto _ : state) {
    for (riposte::KeyframeTrack& track : tracks) {
      track.Advance(kStep);
      sum += track.Evaluate();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["tracks"] = kTracks;
}
BENCHMARK(BM_KeyframeTracksFrame)->Unit(benchmark::kMicrosecond);

// The reference: the same pieces, one per track, evaluated at a time that moves on and wraps
// inside the piece.
void BM_PlainLoopReference(benchmark::State& state) {
  struct Piece {
    float shift, offset, curvature, duration, time;
  };
  std::vector<Piece> pieces;
  for (const riposte::KeyframeTrack& track : MakeTracks()) {
    const riposte::TrackKey& key = track.Keys()[1];
    pieces.push_back({key.shift, key.offset, key.curvature, key.duration, 0.0f});
  }
  float sum = 0.0f;
  for (auto _ : state) {
    for (Piece& p : pieces) {
      p.time += kStep;
      if (p.time > p.duration) p.time -= p.duration;
      const float u = p.time + p.shift;
      sum += p.curvature == 0.0f ? p.shift * p.time + p.offset : p.curvature * u * u + p.offset;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["tracks"] = kTracks;
}
BENCHMARK(BM_PlainLoopReference)->Unit(benchmark::kMicrosecond);

}  // namespace
