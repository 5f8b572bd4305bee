#pragma once
// The base of the numbered windows that only make sense online: while open it listens to the
// online client going offline and then closes itself once, with no result. A window opened
// again subscribes once more, never twice.
#include <string>

#include "ui/windows/window_base.h"

namespace riposte {

class OnlineWindowBase : public WindowBase {
 public:
  void Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
            int buttonMode) override;
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  void OnWentOffline();
  bool ListensToOffline() const { return listening_; }

 protected:
  // How going offline closes the window; a subclass whose own closes differ takes this one.
  virtual void CloseOnWentOffline() { CloseWithResult(std::nullopt); }

 private:
  void StopListening();
  bool listening_ = false;
};

}  // namespace riposte
