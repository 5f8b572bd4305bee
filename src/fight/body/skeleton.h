#pragma once
// A fighter's body: named nodes joined by links, the drawn shapes, the mirror pairs and a
// centre node that follows the mass-weighted centre of the centre nodes. Read from one or more
// body files (XML, in the bodies folder); body files are outside input (a downloaded data set
// may replace them), so every count is bounded and every bad element is skipped with an error
// naming file and element. Main thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/fight_subject.h"
#include "fight/body/body_link.h"
#include "fight/body/body_mesh_builder.h"
#include "fight/body/body_node.h"
#include "fight/fight_names.h"
#include "generic/pair.h"
#include "platform/engine/object.h"

namespace engine {
class Transform;
}

namespace riposte {

class Skeleton;

// What a skeleton asks of the fighter that owns it; every answer may be null (no parent, no
// view): then links look only in this body, limbs get no view and triangles go to no mesh.
class BodyOwner {
 public:
  virtual ~BodyOwner() = default;
  // The body of the fighter that spawned the owner.
  virtual Skeleton* GetParentSkeleton() const { return nullptr; }
  virtual engine::Ref<engine::Transform> GetViewRoot() const { return nullptr; }
  virtual BodyMeshBuilder* GetBodyMeshBuilder() const { return nullptr; }
};

struct SkeletonNodes {
  BodyNode* root = nullptr;
  std::vector<BodyNode*> pointNodes;
  std::vector<WeightedNode*> weightedNodes;
  std::vector<BodyNode*> allNodes;
  std::map<std::string, BodyNode*, std::less<>> byName;
  std::vector<BodyNode*> centreNodes;
};

struct SkeletonLinks {
  std::vector<BodyLink*> hittableLinks;
  std::vector<BodyLink*> allLinks;
};

struct SkeletonShapes {
  std::vector<LimbShape*> limbs;
  std::vector<BodyTriangle*> triangles;
};

struct SkeletonMirror {
  std::vector<IntPair> pairs;
};

// Parsed body files by name, filled on first use; a file that failed is kept as null and not
// tried again until Clear.
class SkeletonFileCache {
 public:
  static std::shared_ptr<const pugi::xml_document> GetDocument(std::string_view folder,
                                                               std::string_view file_name);
  static void Clear();
  static std::size_t Count();
};

// The attribute names node1, node2, ... and weight1, weight2, ...
class IndexedNames {
 public:
  static const std::string& Node(int index);
  static const std::string& Weight(int index);
};

class Skeleton : public AnchorSkeleton {
 public:
  // The most links one link element makes by default (`copies` above it is cut, with an error).
  static constexpr int kMaxCopiesDefault = 16;

  explicit Skeleton(std::string root_name = std::string(FightNames::DefaultRootNodeName));
  ~Skeleton() override;
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  void SetOwner(BodyOwner* owner) { owner_ = owner; }
  BodyOwner* GetOwner() const { return owner_; }

  // Reads the files (bodies folder, through the file cache), then root, total mass, mirror
  // pairs and weights. A name that is not a plain file name is refused with an error.
  void Load(const std::vector<std::string>& file_names);
  // Reads one parsed document as Load does for a file (tests, tools); call Finish after the
  // last one.
  void ReadDocument(const pugi::xml_document& document, std::string_view file_name);
  void Finish();

  // The root for the root name, else the first node read under the name.
  BodyNode* FindNodeByName(const std::string& name) const override;
  // This body, then (one level) the parent fighter's.
  BodyNode* FindNode(std::string_view name) const;
  int IndexOfNode(std::string_view name) const;
  BodyLink* FindLink(std::string_view name) const;
  int GetMirrorIndex(int node_index) const;

  BodyNode* GetRoot() const { return nodes_.root; }
  const std::vector<BodyNode*>& GetNodes() const { return nodes_.allNodes; }
  const std::vector<BodyNode*>& GetPointNodes() const { return nodes_.pointNodes; }
  const std::vector<WeightedNode*>& GetWeightedNodes() const { return nodes_.weightedNodes; }
  // The centre nodes, or every node when there are none.
  const std::vector<BodyNode*>& GetCentreNodes() const;
  const std::vector<BodyLink*>& GetHittableLinks() const { return links_.hittableLinks; }
  const std::vector<BodyLink*>& GetLinks() const { return links_.allLinks; }
  const std::vector<LimbShape*>& GetLimbs() const { return shapes_.limbs; }
  const std::vector<BodyTriangle*>& GetTriangles() const { return shapes_.triangles; }
  const std::vector<IntPair>& GetMirrorPairs() const { return mirror_.pairs; }
  BodyNode& GetCentre() { return centre_; }
  const BodyNode& GetCentre() const { return centre_; }
  Point3& GetCentrePosition() { return centre_.GetPosition(); }
  float GetTotalMass() const { return total_mass_; }
  bool IsLimp() const { return limp_; }
  void SetLimp(bool v) { limp_ = v; }
  const std::string& GetRootName() const { return root_name_; }

  // A new point: b's position - a's position.
  static Point3 NodeOffset(const BodyNode& a, const BodyNode& b);
  // previous := current centre; current := sum of mass × position / totalMass. With a total
  // mass of 0 the centre stays where it is.
  void UpdateCentre();
  void UpdateWeightedNodes();
  void SyncPrevious();
  // Adds v to every node's position and previous position, then UpdateCentre.
  void Translate(const Point3& v);
  // Shifts the body so the reference node (null: the root) lies at p in both positions.
  void PlaceAt(const Point3& p, BodyNode* reference = nullptr);
  // Poses the nodes from the points (at most one per node, allNodes order), at rest, keeping
  // the anchor's x and z. Returns the number of points used.
  int SetPose(const std::vector<Point3>& points);
  int SetPoseAt(const std::vector<Point3>& points, BodyNode* anchor);
  void RestoreSimulation();
  void Reset();
  void Clear();
  void ResolveWeights();

  static void ClearFileCache() { SkeletonFileCache::Clear(); }
  // A file name of the bodies folder that stays inside it (no separator, no "..", not empty).
  static bool IsPlainFileName(std::string_view name);
  // The most links one element's `copies` may make.
  static void SetMaxCopies(int max_copies);
  static int GetMaxCopies();

 private:
  void ReadNodes(const pugi::xml_node& section, std::string_view file_name);
  void ReadLinks(const pugi::xml_node& section, std::string_view file_name);
  void ReadLink(const pugi::xml_node& element, const std::string& name, std::string_view file_name);
  void ReadShapes(const pugi::xml_node& section, std::string_view file_name);
  void BuildMirrorPairs();
  BodyNode* FindOwnNode(std::string_view name) const;
  void AddNode(std::unique_ptr<BodyNode> node, const pugi::xml_node& element);

  SkeletonNodes nodes_;
  SkeletonLinks links_;
  SkeletonShapes shapes_;
  SkeletonMirror mirror_;
  BodyNode centre_;
  float total_mass_ = 0.0f;
  bool limp_ = false;
  BodyOwner* owner_ = nullptr;
  std::string root_name_;
  std::vector<std::string> pending_centre_names_;

  std::vector<std::unique_ptr<BodyNode>> owned_nodes_;
  std::vector<std::unique_ptr<BodyLink>> owned_links_;
  std::vector<std::unique_ptr<LimbShape>> owned_limbs_;
  std::vector<std::unique_ptr<BodyTriangle>> owned_triangles_;
};

}  // namespace riposte
