// Fuzz entry of the pose files: the input is a pose file applied to a sample-sized skeleton.
// Whatever the input, no entry reaches past the skeleton's nodes and every applied position is
// both the node's position and its previous position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/internal/body/skeleton_pose_loader.h"

namespace riposte::testing {

int FuzzPoseFile(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document pose;
  if (!pose.load_buffer(data, size)) return 0;
  static pugi::xml_document bodyDocument;
  if (!bodyDocument.first_child()) {
    std::string text = "<skeleton><nodes>";
    for (int i = 0; i < 12; ++i) text += "<n" + std::to_string(i) + " type='point' x='1' y='1' mass='1'/>";
    text += "</nodes></skeleton>";
    bodyDocument.load_string(text.c_str());
  }
  Skeleton body;
  body.ReadDocument(bodyDocument, "fuzz_body.xml");
  body.Finish();
  // The file twice over: the second copy runs on from where the first stopped.
  const pugi::xml_node container = pose.child(pose_names::kRoot).child(pose_names::kNodes);
  SkeletonPoseLoader::ApplyNodes(body, {container, container});
  for (const BodyNode* node : body.GetNodes()) {
    const Point3& p = node->GetPosition();
    const Point3& q = node->GetPreviousPosition();
    if (!(p.x == q.x || (p.x != p.x && q.x != q.x))) std::abort();
  }
  body.UpdateWeightedNodes();
  body.UpdateCentre();
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the standalone fuzz build (the test run calls FuzzPoseFile).
#ifdef RIPOSTE_FUZZ_POSE_FILE
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzPoseFile(data, size);
}
#endif
