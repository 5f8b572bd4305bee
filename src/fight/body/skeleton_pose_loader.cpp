/*
 * Poses a skeleton from XML pose files by walking their entries and the skeleton's nodes in step.
 * Entries of all files form one running sequence, so the order of the files decides which node an
 * entry reaches. Once the nodes are posed, the values derived from them are worked out again.
 */
#include "fight/internal/body/skeleton_pose_loader.h"

#include <string_view>

#include "base/points.h"
#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "foundation/log.h"

namespace riposte {

namespace n = pose_names;

int SkeletonPoseLoader::ApplyPoses(Skeleton& skeleton, const std::vector<std::string>& fileNames) {
  if (fileNames.empty()) return 0;
  std::vector<pugi::xml_node> containers;
  CollectNodes(containers, fileNames);
  ApplyNodes(skeleton, containers);
  // Weighted nodes and centre depend on the new positions. SyncPrevious comes last because
  // UpdateCentre keeps the old centre as the previous one.
  skeleton.UpdateWeightedNodes();
  skeleton.UpdateCentre();
  skeleton.SyncPrevious();
  return 1;
}

void SkeletonPoseLoader::CollectNodes(std::vector<pugi::xml_node>& containers,
                                      const std::vector<std::string>& fileNames) {
  // A skipped file adds no entries, so those of later files move up to earlier nodes.
  for (const std::string& name : fileNames) {
    if (!Skeleton::IsPlainFileName(name)) {
      Log::Error("Pose file name refused: '" + name + "'");
      continue;
    }
    // The cache keeps the document for the rest of the process, so its nodes stay valid.
    const auto document = SkeletonFileCache::GetDocument(FilePaths::GetDataFile3(), name);
    if (!document) {
      Log::Error("Pose file not loaded: '" + name + "'");
      continue;
    }
    if (pugi::xml_node container = document->child(n::kRoot).child(n::kNodes)) containers.push_back(container);
  }
}

int SkeletonPoseLoader::ApplyNodes(Skeleton& skeleton, const std::vector<pugi::xml_node>& containers) {
  const std::vector<BodyNode*>& nodes = skeleton.GetNodes();
  // Runs on across containers: with 20 nodes and files of 15 and 8 entries, the second fills nodes
  // 15 to 19 and 3 are dropped.
  size_t j = 0;
  size_t dropped = 0;
  for (pugi::xml_node container : containers) {
    for (pugi::xml_node entry : container.children()) {
      if (entry.type() != pugi::node_element) continue;
      if (j >= nodes.size()) {
        ++dropped;
        continue;
      }
      ApplyNode(*nodes[j++], entry);
    }
  }
  if (dropped > 0) {
    Log::ErrorFormat("Pose files: {0} entries beyond the skeleton's {1} nodes are dropped", dropped, nodes.size());
  }
  return 1;
}

void SkeletonPoseLoader::ApplyNode(BodyNode& node, pugi::xml_node entry) {
  // A differing name is only logged; position in the sequence decides the node.
  if (node.GetName() != entry.name()) {
    Log::Error("Pose entry '" + std::string(entry.name()) + "' applied to node '" + node.GetName() + "'");
  }
  // The y axis is flipped: 120 in the file becomes -120.
  const Point3 p(XmlUtils::GetFloat(entry.attribute(n::kX), 0.0f), -XmlUtils::GetFloat(entry.attribute(n::kY), 0.0f),
                 XmlUtils::GetFloat(entry.attribute(n::kZ), 0.0f));
  node.SetPosition(p);
  node.SetPreviousPosition(p);
  // Other kinds keep their fixed flag and mass, while the settings below fall back to 0 or false
  // when absent.
  if (std::string_view(entry.attribute(n::kKind).value()) == n::kFixedKind) {
    node.SetFixedFlag(XmlUtils::ParseBool(entry.attribute(n::kFixed), false));
    node.SetMass(XmlUtils::GetFloat(entry.attribute(n::kMass), 0.0f));
  }
  node.SetDamping(XmlUtils::GetFloat(entry.attribute(n::kDamping), 0.0f));
  node.SetPhysics(XmlUtils::ParseBool(entry.attribute(n::kPhysics), false));
  node.SetDetachable(XmlUtils::ParseBool(entry.attribute(n::kDetachable), false));
}

}  // namespace riposte
