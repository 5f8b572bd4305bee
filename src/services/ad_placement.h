#pragma once
// What every ad placement of the offer-wall service offers: five callbacks that receive the
// key the placement was last requested or shown with, its readiness, show and request.
// Listeners are added to the callbacks; the placement raises each listener on its own
// (Callbacks::SafeInvoke), so one that throws is logged and the others still run. Main thread.
#include "platform/engine/event.h"

namespace riposte {

class IAdPlacement {
 public:
  virtual ~IAdPlacement() = default;

  engine::Event<int> Opened;
  engine::Event<int> ShowFailed;
  engine::Event<int> Closed;
  engine::Event<int> Loaded;
  engine::Event<int> LoadFailed;

  virtual bool IsReady() = 0;
  virtual void Show(int key) = 0;
  virtual void Request(int key) = 0;
};

}  // namespace riposte
