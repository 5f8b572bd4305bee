#pragma once
// The sub-records of a move's AI data that the fight definitions loader reads: segments, the
// label, the pose binding and the facing rule.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/body_anchor.h"
#include "base/points.h"

namespace riposte {

struct MoveSegment {
  MoveComponent::List nodes;
  int value = 0;
  bool mode = false;
  static MoveSegment Read(pugi::xml_node element);
};

// The label: present once read; HasMarker when its marker child exists. Reading one without
// its name element is invalid.
struct MoveLabel {
  bool present = false;
  bool HasMarker = false;
  std::string LabelName;
  // Throws ConfigError when the name element is missing.
  static MoveLabel Read(pugi::xml_node element);
};
using MoveMarker = MoveLabel;

// Where a move's frames are placed: a source point of the move, a target point of the fight.
struct MovePose {
  int sourceKind = 0;
  int targetKind = 0;
  int sourceNode = -1;  // also the move's anchor node index
  int sourceNodeMirrored = -1;
  int targetNode = -1;
  int targetNodeMirrored = -1;
  int variant = 0;
  bool applyX = true;
  bool applyY = true;
  bool applyZ = true;
  std::string sourceSide;
  std::string targetSide;
  std::string snapNode;
  int sourceRef = 1;
  int targetRef = 1;
  Point2 offset;
  bool present = false;
  static MovePose Read(pugi::xml_node element);
};
using MoveBinding = MovePose;

// The rule that gives a move's facing: mode 0 the difference of the two points, 1 the state's
// facing, other values its negation.
class MoveFacingRule {
 public:
  bool Enabled = false;
  BodyAnchor From;
  BodyAnchor To;
  int Mode = 0;
  static MoveFacingRule Read(pugi::xml_node element);
  // +1 or -1: mode 1 the fighter's facing, another mode its opposite, mode 0 the sign of the
  // second point's x less the first's (+1 without a body to read).
  int Sign(const AiContext& context) const;
};
using MoveExtra = MoveFacingRule;

struct AiNodeKind {
  // 0 without the counted element; else 1 when its count is 0 or less, 2 above.
  static int Parse(pugi::xml_node element);
};

}  // namespace riposte
