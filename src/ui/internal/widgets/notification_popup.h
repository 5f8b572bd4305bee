#pragma once
// The notification popup's instance slot.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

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

}  // namespace riposte
