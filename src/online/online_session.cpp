#include "online/online_session.h"

namespace riposte {

engine::Event<>& RaidClient::AvailabilityChanged() {
  static engine::Event<> event;
  return event;
}

int& RaidClient::State() {
  static int state = 0;
  return state;
}

engine::Event<>& OnlineClient::Ready() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& OnlineNotifier::Changed() {
  static engine::Event<> event;
  return event;
}

}  // namespace riposte
