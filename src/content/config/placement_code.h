#pragma once
// Three screen placements by text.

namespace riposte {

// Three screen placements by text: 0 (also for null and unknown texts), 1 and 2.
class PlacementCode {
 public:
  static const char* ToText(int code);
  static int FromText(const char* text);
};

}  // namespace riposte
