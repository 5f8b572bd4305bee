#pragma once
// A sort order of records by one whole-number field, the larger first. A comparison, not a
// difference: two far-apart values cannot overflow it.

namespace riposte {

// Orders records by one whole-number field, the larger first.
template <auto Field>
struct LargerFirst {
  template <class T>
  bool operator()(const T& left, const T& right) const {
    return left.*Field > right.*Field;
  }
};

}  // namespace riposte
