#pragma once
// A point relative to a fighter: a skeleton node, a node chosen by facing, an entity point, a
// fixed offset or a node of the entity's sub-object, shifted by an offset that follows facing.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/fight_subject.h"
#include "base/points.h"

namespace riposte {

struct AnchorHolder {
  const AnchorNode* node = nullptr;
  const AnchorNode* value = nullptr;
};

struct AnchorBinding {
  AnchorHolder holder;
  const void* key = nullptr;
};

class BodyAnchor {
 public:
  virtual ~BodyAnchor() = default;
  virtual void Load(pugi::xml_node element);
  void Init(std::string_view side_word, std::string_view kind_word, std::string node_name);
  void Bind(const AnchorSkeleton* skeleton, bool slot_flag, const AnchorNode* value,
            bool per_fighter, const void* fighter_key);
  void ResetBindings();
  const AnchorHolder* GetBinding(const AnchorSubject& fighter) const;
  Point3 GetPosition(const AnchorSubject& fighter) const;
  // The position's x, and its planar part.
  float GetScalar(const AnchorSubject& fighter) const { return GetPosition(fighter).x; }
  Point2 GetPoint2(const AnchorSubject& fighter) const;

  int side = 0;
  int kind = 0;
  int pointMode = 1;
  std::string nodeName;
  bool flip = false;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  std::vector<AnchorBinding> bindingsA, bindingsB;
  AnchorHolder slotA, slotB;
};
using SkeletonPointRef = BodyAnchor;
using BodyPointRef = BodyAnchor;

// Two anchors read from the two fixed children of an element; the second's position less the
// first's is a direction.
struct AnchorPair {
  BodyAnchor first;
  BodyAnchor second;
  bool loaded = false;
  Point2 lastDifference;
  void Load(pugi::xml_node element);
  // Both anchors, first then second.
  void Bind(const AnchorSkeleton* skeleton, bool slot_flag, const AnchorNode* value,
            bool per_fighter, const void* fighter_key);
  void Reset();
  // (0, 0) until loaded; kept as the last difference.
  Point2 GetDifference(const AnchorSubject& fighter);
};
using PointPairDef = AnchorPair;

}  // namespace riposte
