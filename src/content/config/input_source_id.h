#pragma once
// The kind and index of an input source.

namespace riposte {

struct InputSourceId {
  int kind = 0;
  int index = 0;
  bool Equals(const InputSourceId& other) const {
    return kind == other.kind && index == other.index;
  }
  bool operator==(const InputSourceId& other) const { return Equals(other); }
};

}  // namespace riposte
