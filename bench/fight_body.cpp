// Fighter bodies: reading the sample body file cold (parse and read) and cached (the parsed
// document kept, as the body file cache does), beside pugixml's raw parse of the same text; a
// ragdoll physics step of the sample body beside a plain-array Verlet step over as many points
// and links; and the frames reader beside a copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fight/body/body_physics.h"
#include "fight/body/skeleton.h"
#include "content/moves/move_frames.h"
#include "bench_assets.h"

namespace riposte {
namespace {

// Times body loading, ragdoll physics and frame reading, each beside a plainer piece of work on
// the same data. The body benchmarks share one text, parse it with pugixml and fill a Skeleton
// through ReadDocument and then Finish; the cold one repeats the parse in each iteration, the
// cached one parses once before timing. The physics pair starts from the same finished skeleton,
// and the frame benchmarks start from one stored fight's bytes.
std::filesystem::path Data() {
  return riposte::bench::AssetsDir() / "data";
}

std::string ReadText(const std::filesystem::path& path) { return riposte::bench::ReadAsset(path); }

// The function-local static reads the file on the first call only, so later iterations get the
// text from memory.
const std::string& BodyText() {
  static const std::string text = ReadText(Data() / "bodies" / "fighter_a.xml");
  return text;
}

void BM_BodyReference_PugiParse(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_string(BodyText().c_str()));
  }
}
BENCHMARK(BM_BodyReference_PugiParse);

void BM_BodyLoadCold(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_string(BodyText().c_str());
    Skeleton body;
    body.ReadDocument(document, "fighter_a.xml");
    body.Finish();
    benchmark::DoNotOptimize(body.GetNodes().data());
  }
}
BENCHMARK(BM_BodyLoadCold);

void BM_BodyLoadCached(benchmark::State& state) {
  pugi::xml_document document;
  document.load_string(BodyText().c_str());
  for (auto _ : state) {
    Skeleton body;
    body.ReadDocument(document, "fighter_a.xml");
    body.Finish();
    benchmark::DoNotOptimize(body.GetNodes().data());
  }
}
BENCHMARK(BM_BodyLoadCached);

void BM_PhysicsStep(benchmark::State& state) {
  pugi::xml_document document;
  document.load_string(BodyText().c_str());
  Skeleton body;
  body.ReadDocument(document, "fighter_a.xml");
  body.Finish();
  // The physics works on the body through this pointer, so the body is declared first and outlives
  // it.
  BodyPhysics physics(&body);
  physics.SetBounds(-100.0f, 100.0f);
  physics.Start();
  for (auto _ : state) {
    physics.Step();
    // The restart runs inside the timed loop, so its cost is spread over the steps between
    // restarts.
    if (physics.GetRagdollTicks() > 600) {
      body.Reset();
      physics.Start();
    }
    benchmark::DoNotOptimize(body.GetNodes()[0]->GetPosition().y);
  }
}
BENCHMARK(BM_PhysicsStep);

// The same work on flat arrays: Verlet over the nodes, two passes over the links.
void BM_PhysicsReference_PlainArrays(benchmark::State& state) {
  pugi::xml_document document;
  document.load_string(BodyText().c_str());
  Skeleton body;
  body.ReadDocument(document, "fighter_a.xml");
  body.Finish();
  const std::size_t n = body.GetNodes().size();
  // Node i keeps x, y, z at i * 3 onward; px is the previous position, equal to x at first so that
  // the nodes start at rest.
  std::vector<float> x(n * 3), px(n * 3), mass(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point3& p = body.GetNodes()[i]->GetPosition();
    x[i * 3] = px[i * 3] = p.x;
    x[i * 3 + 1] = px[i * 3 + 1] = p.y;
    x[i * 3 + 2] = px[i * 3 + 2] = p.z;
    // A mass of zero or less becomes 1, which keeps the divisor ma + mb below above zero.
    mass[i] = body.GetNodes()[i]->GetMass() > 0.0f ? body.GetNodes()[i]->GetMass() : 1.0f;
  }
  struct L {
    std::size_t a, b;
    float length;
  };
  std::vector<L> links;
  for (const BodyLink* link : body.GetLinks()) {
    // The indices address x and mass unchecked, so each must match the node's place in GetNodes().
    links.push_back({static_cast<std::size_t>(link->GetNodeA()->GetIndex()),
                     static_cast<std::size_t>(link->GetNodeB()->GetIndex()), link->GetLength()});
  }
  int ticks = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < n * 3; ++i) {
      // Velocity is the last move, so px must be saved before x changes. Only y gets the 0.4 pull:
      // a free node at rest moves 0.4, then 0.8.
      const float v = x[i] - px[i];
      px[i] = x[i];
      x[i] += v + ((i % 3 == 1) ? 0.4f : 0.0f);
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (const L& l : links) {
        float* a = &x[l.a * 3];
        float* b = &x[l.b * 3];
        for (float* p : {a, b}) {
          if (p[1] > 0.0f) p[1] = 0.0f;
        }
        const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Coincident ends would divide by zero; the negated test also skips a NaN distance.
        if (!(d > 0.0f)) continue;
        const float g = l.length / d;
        const float ma = mass[l.a], mb = mass[l.b];
        for (int k = 0; k < 3; ++k) {
          // Scales both ends about their mass-weighted centre, which stays put. With length 1,
          // equal masses and ends at 0 and 2, g is 0.5 and c is 0.5, giving 0.5 and 1.5. c needs
          // both old values, so it comes before the writes.
          const float c = (1.0f - g) / (ma + mb) * (ma * a[k] + mb * b[k]);
          a[k] = g * a[k] + c;
          b[k] = g * b[k] + c;
        }
      }
    }
    if (++ticks > 600) {
      ticks = 0;
      // Dropping the stored velocity leaves the positions as they are but brings every node to
      // rest.
      px = x;
    }
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_PhysicsReference_PlainArrays);

std::vector<std::uint8_t> FramesBytes() {
  std::ifstream in(Data() / "fights" / "knockout", std::ios::binary);
  // Stream buffer iterators keep whitespace bytes; a file that does not open gives an empty
  // vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_FramesReference_CopyBytes(benchmark::State& state) {
  const auto bytes = FramesBytes();
  for (auto _ : state) {
    std::vector<std::uint8_t> copy(bytes);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_FramesReference_CopyBytes);

void BM_FramesParse(benchmark::State& state) {
  const auto bytes = FramesBytes();
  for (auto _ : state) {
    StoredFrames frames = FramesReader::Parse(bytes);
    benchmark::DoNotOptimize(frames.data());
  }
}
BENCHMARK(BM_FramesParse);

void BM_MoveFramesAppendRange(benchmark::State& state) {
  const StoredFrames stored = FramesReader::Parse(FramesBytes());
  MoveFrames frames;
  const int last = static_cast<int>(stored.size()) - 1;
  for (auto _ : state) {
    // Clears the previous iteration's frames, so every append starts from the same state.
    frames.Reset();
    frames.AppendRange(0, last, true, stored);
    benchmark::DoNotOptimize(frames.GetFrame(0));
  }
}
BENCHMARK(BM_MoveFramesAppendRange);

}  // namespace
}  // namespace riposte
