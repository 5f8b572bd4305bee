#pragma once
// The base of the interface's popups: each registers itself under its name while it lives, so
// others can find the one popup of a type (or of a name) without holding it.
#include <memory>
#include <string>
#include <vector>

namespace riposte {

class PopupBase : public std::enable_shared_from_this<PopupBase> {
 public:
  explicit PopupBase(std::string name) : name_(std::move(name)) {}
  virtual ~PopupBase() = default;
  PopupBase(const PopupBase&) = delete;
  PopupBase& operator=(const PopupBase&) = delete;

  const std::string& GetName() const { return name_; }

  // Registration keeps a weak reference: a popup that is gone is never found.
  static void Register(const std::shared_ptr<PopupBase>& popup);
  static void Unregister(const PopupBase* popup);
  static std::shared_ptr<PopupBase> FindByName(const std::string& name);
  // The first live popup of type T, in registration order.
  template <class T>
  static std::shared_ptr<T> Find() {
    for (const auto& entry : Entries()) {
      if (auto popup = std::dynamic_pointer_cast<T>(entry.lock())) return popup;
    }
    return nullptr;
  }
  static void ClearForTests() { Entries().clear(); }

 private:
  static std::vector<std::weak_ptr<PopupBase>>& Entries();
  std::string name_;
};

}  // namespace riposte
