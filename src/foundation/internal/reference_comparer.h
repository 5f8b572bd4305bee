#pragma once
// An equality of objects by identity.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>

namespace riposte {

// Objects are equal only when they are the same object (two missing ones included); the hash
// is the object's own.
struct ReferenceComparer {
  template <class T>
  bool Equals(const T* a, const T* b) const {
    return a == b;
  }
  template <class T>
  bool Equals(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
    return a.get() == b.get();
  }
  // A missing object throws std::invalid_argument.
  template <class T>
  size_t GetHashCode(const T* object) const {
    if (!object) throw std::invalid_argument("no object to hash");
    return std::hash<T>{}(*object);
  }
};

}  // namespace riposte
