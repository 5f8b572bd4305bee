#pragma once
// The open texts of the fight's documents and bodies, shared by the readers, the tools that
// write the data and the tests. One table: other fight folders append their own blocks below.
#include <string_view>

namespace riposte {

struct FightNames {
  // Bodies.
  static constexpr std::string_view CentreNodeName = "centre";
  // Mirrored node pairs end in these (left, right); the move state swaps link names on them.
  static constexpr std::string_view MirrorSuffixA = "_1";
  static constexpr std::string_view MirrorSuffixB = "_2";
  // A body file name that reads nothing.
  static constexpr std::string_view NoFileName = "none";
  // Between a link name and its copy number: "arm#1".
  static constexpr std::string_view CopySeparator = "#";
  // The body part of head links.
  static constexpr std::string_view HeadPartName = "head";
  // The root node name the game rules give by default.
  static constexpr std::string_view DefaultRootNodeName = "root";
};

// Elements and attributes of a body file.
struct BodyFileNames {
  static constexpr const char* kSkeleton = "skeleton";
  static constexpr const char* kNodes = "nodes";
  static constexpr const char* kLinks = "links";
  static constexpr const char* kShapes = "shapes";

  static constexpr const char* kX = "x";
  static constexpr const char* kY = "y";
  static constexpr const char* kZ = "z";
  static constexpr const char* kType = "type";
  static constexpr const char* kSimulated = "simulated";
  static constexpr const char* kDamping = "damping";
  static constexpr const char* kMass = "mass";
  static constexpr const char* kFixed = "fixed";
  static constexpr const char* kLimp = "limp";
  static constexpr const char* kCollide = "collide";
  static constexpr const char* kReleasable = "releasable";
  static constexpr const char* kCount = "count";
  static constexpr std::string_view kNodePrefix = "node";
  static constexpr std::string_view kWeightPrefix = "weight";

  // Node types.
  static constexpr std::string_view kPoint = "point";
  static constexpr std::string_view kCore = "core";
  static constexpr std::string_view kWeighted = "weighted";

  // Links.
  static constexpr const char* kFrom = "from";
  static constexpr const char* kTo = "to";
  static constexpr const char* kLength = "length";
  static constexpr const char* kRadius = "radius";
  static constexpr const char* kTrimStart = "trimStart";
  static constexpr const char* kTrimEnd = "trimEnd";
  static constexpr const char* kPart = "part";
  static constexpr const char* kTag = "tag";
  static constexpr const char* kCopies = "copies";
  static constexpr std::string_view kBone = "bone";
  static constexpr std::string_view kGuide = "guide";

  // Shapes.
  static constexpr std::string_view kLimb = "limb";
  static constexpr std::string_view kTriangle = "triangle";
  static constexpr const char* kLimbBone = "bone";
  static constexpr const char* kWidth = "width";
  static constexpr const char* kP1 = "p1";
  static constexpr const char* kP2 = "p2";
  static constexpr const char* kP3 = "p3";
};

// Move placement: the side text that a placement on an arena bound compares its side with.
struct MovePlacementNames {
  static constexpr std::string_view kLeftSide = "left";
};

// The fighter's own texts: the component whose end counts an attempt of the move, the team
// that reads as the home team, the special kind and the names of the view objects.
struct FighterNames {
  static constexpr std::string_view kAttemptComponent = "attempt";
  static constexpr std::string_view kHomeTeam = "home";
  static constexpr std::string_view kSpecialKind = "special";
  static constexpr std::string_view kViewRoot = "fighter";
  static constexpr std::string_view kTint = "tint";
};

// The fight AI's reference node: its reach test keeps this node inside the move-state bounds.
struct AiNodeNames {
  static constexpr const char* kReferenceNode = "hip";
};

}  // namespace riposte
