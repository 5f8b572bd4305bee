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
#include "core/base/points.h"

namespace riposte {

struct MoveSegment {
  MoveComponent::List nodes;
  int value = 0;
  bool mode = false;
  static MoveSegment Read(pugi::xml_node element);
};

// The marker: a presence flag and a name; reading one without its name element is invalid.
struct MoveLabel {
  bool set = false;
  bool present = false;
  std::string name;
  // Throws ConfigError when the name element is missing.
  static MoveLabel Read(pugi::xml_node element);
};
using MoveMarker = MoveLabel;

struct MovePose {
  bool set = false;
  int firstKind = 0;
  int secondKind = 0;
  int extra[4] = {-1, -1, -1, -1};
  std::string firstNode;
  std::string secondNode;
  std::optional<std::string> name;
  int firstSide = 1;
  int secondSide = 1;
  bool axes[3] = {true, true, true};
  Point2 offset;
  static MovePose Read(pugi::xml_node element);
};
using MoveBinding = MovePose;

class MoveFacingRule {
 public:
  bool set = false;
  BodyAnchor first;
  BodyAnchor second;
  int stateCode = 0;
  static MoveFacingRule Read(pugi::xml_node element);
};
using MoveExtra = MoveFacingRule;

struct AiNodeKind {
  // 0 without the counted element; else 1 when its count is 0 or less, 2 above.
  static int Parse(pugi::xml_node element);
};

}  // namespace riposte
