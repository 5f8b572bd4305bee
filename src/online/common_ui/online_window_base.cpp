/*
 * Ties the subscription to the offline event to the time between opening and closing: opening
 * renews it, while a close, a teardown or the event itself ends it.
 */
#include "online/common_ui/online_window_base.h"

#include "online/online_session.h"

namespace riposte {

void OnlineWindowBase::Open(const std::string& title, const std::string& firstCaption,
                            const std::string& secondCaption, int buttonMode) {
  WindowBase::Open(title, firstCaption, secondCaption, buttonMode);
  StopListening();
  OnlineClient::WentOffline().Add(this, &OnlineWindowBase::OnWentOffline);
  listening_ = true;
}

void OnlineWindowBase::OnWentOffline() {
  if (get_IsClosed()) return;
  // Unsubscribed here because a subclass may replace the close below with one that does not pass
  // through CloseWithResult.
  StopListening();
  CloseOnWentOffline();
}

void OnlineWindowBase::CloseWithResult(const WindowResult& result) {
  StopListening();
  WindowBase::CloseWithResult(result);
}

void OnlineWindowBase::TearDown() {
  StopListening();
  WindowBase::TearDown();
}

void OnlineWindowBase::StopListening() {
  if (!listening_) return;
  OnlineClient::WentOffline().Remove(this, &OnlineWindowBase::OnWentOffline);
  listening_ = false;
}

}  // namespace riposte
