/*
 * Makes the content service lazily in a static holder and tells the core hosts once it exists.
 */
#include "core/services/game_content.h"

#include "core/core_hosts.h"
#include "data/content_service.h"

namespace riposte {
std::shared_ptr<ContentService>& GameContent::Holder() {
  static std::shared_ptr<ContentService> held;
  return held;
}

std::shared_ptr<ContentService> GameContent::Service() {
  std::shared_ptr<ContentService>& held = Holder();
  if (!held) {
    // Stored before the callback, so a `contentMade` that calls Service() gets this same object.
    held = std::make_shared<ContentService>();
    if (CoreHosts::Current().contentMade) CoreHosts::Current().contentMade();
  }
  return held;
}

void GameContent::ResetForTests() { Holder().reset(); }

}  // namespace riposte
