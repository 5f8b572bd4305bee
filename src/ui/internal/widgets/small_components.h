#pragma once
// Small pieces of the interface whose users live elsewhere: the notification popup's instance
// slot, a component of five factors, the holder that makes its value with itself, and the
// layout container's demonstration, which moves its list to an entry over and over.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "ui/lists/layout_container.h"

namespace riposte {

// The popup sets itself as the instance when it wakes and clears the slot when it goes, unless
// another popup took it meanwhile.
class NotificationPopup : public engine::MonoBehaviour {
 public:
  static void SetInstance(const engine::Ref<NotificationPopup>& popup);
  static void ClearInstance();
  static engine::Ref<NotificationPopup> get_Instance();
  void Awake() override;
  void OnDestroy() override;
};

class FactorComponent : public engine::MonoBehaviour {
 public:
  static constexpr std::size_t kFactorCount = 5;
  bool flag = false;
  std::array<float, kFactorCount> factors{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

// The base of holders whose value is there from the start: one new value, kept.
template <class T>
class GenericHolder {
 public:
  GenericHolder() : value_(std::make_shared<T>()) {}
  const std::shared_ptr<T>& Value() const { return value_; }

 private:
  std::shared_ptr<T> value_;
};

// Every repeat interval, moves its container to the target entry with its ease and time.
class LayoutContainerDemo : public engine::MonoBehaviour {
 public:
  engine::Ref<LayoutContainer> container;
  int32_t targetIndex = 0;
  int32_t easeKind = 8;
  float moveSeconds = 0.7f;
  float repeatSeconds = 0.5f;

  void Update() override;
  int32_t Moves() const { return moves_; }

 private:
  float waited_ = 0.0f;
  int32_t moves_ = 0;
};

}  // namespace riposte
