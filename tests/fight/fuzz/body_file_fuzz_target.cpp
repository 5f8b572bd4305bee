// Fuzz entry of the body file reader: the input is a body file read into a fresh skeleton.
// Whatever the input, the body ends consistent: node indices are list positions, every link
// joins two nodes of the body, mirror pairs name real nodes, and the copies stay bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pugixml.hpp>

#include "fight/body/body_physics.h"
#include "fight/body/skeleton.h"

namespace riposte::testing {

int FuzzBodyFile(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  Skeleton body;
  body.ReadDocument(document, "fuzz.xml");
  body.ReadDocument(document, "fuzz.xml");  // a second file over the first
  body.Finish();
  const auto& nodes = body.GetNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i]->GetIndex() != static_cast<int>(i)) std::abort();
  }
  auto owns = [&nodes](const BodyNode* node) {
    for (const BodyNode* n : nodes) {
      if (n == node) return true;
    }
    return false;
  };
  for (const BodyLink* link : body.GetLinks()) {
    if (!owns(link->GetNodeA()) || !owns(link->GetNodeB())) std::abort();
  }
  for (const auto& pair : body.GetMirrorPairs()) {
    if (pair.First < 0 || pair.Second < 0 || pair.First >= static_cast<int>(nodes.size()) ||
        pair.Second >= static_cast<int>(nodes.size())) {
      std::abort();
    }
  }
  if (body.GetLinks().size() > 2 * size * static_cast<std::size_t>(Skeleton::GetMaxCopies())) {
    std::abort();
  }
  // A few ticks of physics on whatever came out: no division may crash or hang.
  BodyPhysics physics(&body);
  physics.SetBounds(-100.0f, 100.0f);
  physics.Start();
  for (int i = 0; i < 3; ++i) physics.Step();
  body.UpdateCentre();
  body.UpdateWeightedNodes();
  for (const BodyLink* link : body.GetLinks()) const_cast<BodyLink*>(link)->UpdateHitGeometry();
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the standalone fuzz build (the test run calls FuzzBodyFile).
#ifdef RIPOSTE_FUZZ_BODY_FILE
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzBodyFile(data, size);
}
#endif
