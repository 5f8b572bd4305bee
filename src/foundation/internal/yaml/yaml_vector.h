#pragma once
// A two-component vector from a YAML sequence of the YAML library's tree.
#include "platform/engine/vector2.h"

namespace YAML {
class Node;
}

namespace riposte {

class YamlVector {
 public:
  // Null or undefined gives (0, 0) and writes nothing. Otherwise the first two items, each a
  // scalar read as an invariant float; a shorter sequence, an item that is no scalar or a text
  // that is no float throws YamlError. Items after the second are ignored.
  static engine::Vector2 Read(const YAML::Node& node);
};

}  // namespace riposte
