/*
 * Turns XML elements into a move's branch, label, pose and facing records, and works out a facing
 * sign from the last of these. Each Read starts from a new record's default values and overwrites
 * them from the element. A missing label name throws, while an unknown axis is logged and the rest
 * of the pose is still read.
 */
#include "content/moves/move_parts.h"

#include <cstring>

#include "content/fight/definition_names.h"
#include "content/internal/fight/side_word.h"
#include "data/config_error.h"
#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

MoveSegment MoveSegment::Read(pugi::xml_node element) {
  MoveSegment segment;
  MoveComponent::ReadChildren(segment.nodes, element.child(n::kNodeSectionA));
  if (element.attribute(n::kSegmentValue)) {
    segment.value = XmlExt::GetInt(element, n::kSegmentValue, 0);
    segment.mode = false;
  }
  // Read second, so this attribute wins when an element carries both; with neither, value and mode
  // keep their defaults.
  if (element.attribute(n::kSegmentModeValue)) {
    segment.value = XmlExt::GetInt(element, n::kSegmentModeValue, 0);
    segment.mode = true;
  }
  return segment;
}

MoveLabel MoveLabel::Read(pugi::xml_node element) {
  MoveLabel label;
  label.HasMarker = static_cast<bool>(element.child(n::kMarkerPresence));
  const pugi::xml_node name = element.child(n::kMarkerName);
  if (!name) throw ConfigError(std::string("Marker without its ") + n::kMarkerName + " element");
  label.LabelName = name.attribute(n::kName).value();
  label.present = true;
  return label;
}

namespace {

int EndpointKind(pugi::xml_node endpoint) {
  const std::string_view word = endpoint.attribute(n::kBindingEndKind).value();
  // The words and codes are matched by position, so both tables must keep the same order. An
  // unlisted word gives 0.
  for (size_t i = 0; i < n::kEndpointKindWords.size(); ++i) {
    if (word == n::kEndpointKindWords[i]) return n::kEndpointKindCodes[i];
  }
  return 0;
}

int EndpointSide(pugi::xml_node endpoint) {
  const pugi::xml_attribute side = endpoint.attribute(n::kSide);
  return SideWord::Parse(side ? std::string_view(side.value()) : n::kSelfWord);
}

}  // namespace

MovePose MovePose::Read(pugi::xml_node element) {
  MovePose pose;
  const pugi::xml_node first = element.child(n::kBindingFirst);
  const pugi::xml_node second = element.child(n::kBindingSecond);
  pose.sourceKind = EndpointKind(first);
  pose.targetKind = EndpointKind(second);
  pose.sourceRef = EndpointSide(first);
  pose.targetRef = EndpointSide(second);
  if (const pugi::xml_attribute axes = element.attribute(n::kBindingAxes)) {
    // A given attribute replaces the default axes entirely: naming one axis switches the other two
    // off.
    pose.applyX = pose.applyY = pose.applyZ = false;
    const std::string text = axes.value();
    size_t start = 0;
    // The bound includes text.size() so that a trailing separator still yields its last, empty
    // part. For three characters with the separator at 1, start runs 0, 2, then 4, which ends the
    // loop.
    while (start <= text.size()) {
      size_t end = text.find(n::kListSeparator, start);
      if (end == std::string::npos) end = text.size();
      const std::string part = text.substr(start, end - start);
      if (part == n::kX) pose.applyX = true;
      else if (part == n::kY) pose.applyY = true;
      else if (part == n::kZ) pose.applyZ = true;
      else Log::Error("Binding axis '" + part + "' not known in '" + text + "'");
      start = end + 1;
    }
  }
  pose.snapNode = element.attribute(n::kName).value();
  // An index that is not given becomes -1, which is no valid node index, so it cannot be mistaken
  // for node 0.
  pose.sourceNode = XmlExt::GetInt(first, n::kBindingIndex, -1);
  pose.sourceNodeMirrored = XmlExt::GetInt(first, n::kBindingMirrorIndex, -1);
  pose.targetNode = XmlExt::GetInt(second, n::kBindingIndex, -1);
  pose.targetNodeMirrored = XmlExt::GetInt(second, n::kBindingMirrorIndex, -1);
  // Holds the node text that MoveData::GetPoseName returns; the parsed side is in sourceRef.
  pose.sourceSide = first.attribute(n::kBindingNode).value();
  pose.targetSide = second.attribute(n::kBindingNode).value();
  pose.offset = Point2(XmlExt::GetFloat(second, n::kX, 0.0f), XmlExt::GetFloat(second, n::kY, 0.0f));
  pose.present = true;
  return pose;
}

MoveFacingRule MoveFacingRule::Read(pugi::xml_node element) {
  MoveFacingRule rule;
  rule.From.Load(element.child(n::kExtraFirst));
  rule.To.Load(element.child(n::kExtraSecond));
  rule.Mode = AiNodeKind::Parse(element.child(n::kExtraState));
  rule.Enabled = true;
  return rule;
}

int MoveFacingRule::Sign(const AiContext& context) const {
  float value = 0.0f;
  if (Mode == 1) {
    value = static_cast<float>(context.Facing());
  } else if (Mode != 0) {
    value = -static_cast<float>(context.Facing());
  } else if (const AnchorSubject* body = context.Anchors()) {
    // From at 120 and To at 80 give -40, so -1. Equal positions, or no body to measure, leave 0
    // and give +1.
    value = To.GetScalar(*body) - From.GetScalar(*body);
  }
  return value < 0.0f ? -1 : 1;
}

int AiNodeKind::Parse(pugi::xml_node element) {
  if (!element || std::strcmp(element.name(), n::kExtraState) != 0) return 0;
  // A missing element gives 0, which makes Sign compare positions; a count of 0 or none gives 1,
  // the context's facing; a count of 3 gives 2, the opposite facing.
  return XmlExt::GetInt(element, n::kCount, 0) <= 0 ? 1 : 2;
}

}  // namespace riposte
