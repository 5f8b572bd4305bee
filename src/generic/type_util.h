#pragma once
// Type tests and argument guards over "any object" values: polymorphic pointers, shared records
// and std::any boxes. A missing object is never a T.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/number_format.h"

namespace riposte {

class TypeUtil {
 public:
  // The object when it is a T (subtypes included), else null.
  template <class T, class U>
  static T* AsType(U* object) {
    return dynamic_cast<T*>(object);
  }
  template <class T, class U>
  static std::shared_ptr<T> AsType(const std::shared_ptr<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
  }
  // A box holds a T only when it holds exactly a T.
  template <class T>
  static const T* AsType(const std::any& object) {
    return std::any_cast<T>(&object);
  }

  template <class T, class U>
  static bool Is(U* object) {
    return AsType<T>(object) != nullptr;
  }
  template <class T, class U>
  static bool Is(const std::shared_ptr<U>& object) {
    return AsType<T>(object.get()) != nullptr;
  }
  template <class T>
  static bool Is(const std::any& object) {
    return AsType<T>(object) != nullptr;
  }
};

// An argument that must not be missing was missing; the runtime's argument-null error with the
// parameter's name.
class ArgumentNullError : public engine::ArgumentNullException {
 public:
  explicit ArgumentNullError(std::string paramName = {})
      : engine::ArgumentNullException(paramName.empty()
                                          ? "Value cannot be null."
                                          : "Value cannot be null. Parameter name: " + paramName),
        paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class Guard {
 public:
  // The value unchanged; a missing one (null pointer, empty handle) throws ArgumentNullError.
  template <class T>
  static T NotNull(T value) {
    if (value == nullptr) throw ArgumentNullError();
    return value;
  }
  template <class T>
  static T NotNull(T value, const std::string& paramName) {
    if (value == nullptr) throw ArgumentNullError(paramName);
    return value;
  }
};

}  // namespace riposte
