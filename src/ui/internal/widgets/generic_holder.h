#pragma once
// The holder that makes its value with itself.
#include <memory>

namespace riposte {

// The base of holders whose value is there from the start: one new value, kept.
template <class T>
class GenericHolder {
 public:
  GenericHolder() : value_(std::make_shared<T>()) {}
  const std::shared_ptr<T>& Value() const { return value_; }

 private:
  std::shared_ptr<T> value_;
};

}  // namespace riposte
