#pragma once
// Pose files: small XML files (bodies folder, through the body file cache) whose entries give
// a skeleton's nodes, in node order, their position and a few per-node settings. The files are
// outside input: a name must be a plain file name, comments are skipped, and entries beyond the
// skeleton's last node are dropped with one error.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class BodyNode;
class Skeleton;

namespace pose_names {
inline constexpr const char* kRoot = "pose";
inline constexpr const char* kNodes = "nodes";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kZ = "z";
inline constexpr const char* kKind = "kind";
// The kind whose entries also set the node's fixed flag and mass.
inline constexpr const char* kFixedKind = "fixed";
inline constexpr const char* kFixed = "fixed";
inline constexpr const char* kMass = "mass";
inline constexpr const char* kDamping = "damping";
inline constexpr const char* kPhysics = "physics";
inline constexpr const char* kDetachable = "detachable";
}  // namespace pose_names

class SkeletonPoseLoader {
 public:
  // 0 for no names; else the files' entries applied in order (one running node index over all
  // files), the skeleton's derived state recomputed, and 1.
  static int ApplyPoses(Skeleton& skeleton, const std::vector<std::string>& fileNames);
  // The node containers of the files, in order; a refused name or a missing file is logged and
  // skipped, a file without a container skipped silently.
  static void CollectNodes(std::vector<pugi::xml_node>& containers, const std::vector<std::string>& fileNames);
  static int ApplyNodes(Skeleton& skeleton, const std::vector<pugi::xml_node>& containers);
  // A name that differs from the entry's is logged and the entry applied anyway; y is negated
  // for both the position and the previous position.
  static void ApplyNode(BodyNode& node, pugi::xml_node entry);
};

}  // namespace riposte
