#include "device/internal/keychain.h"

#include "platform/engine/application.h"
#include "platform/native/keychain.h"
#include "platform/native/native_string.h"

namespace riposte {

std::optional<std::string> Keychain::GetDeviceId() {
  return native::TakeString(KeychainDeviceId(engine::Application::identifier().c_str()));
}

std::optional<std::string> Keychain::GetFixedServiceId() {
  return native::TakeString(KeychainDeviceId(kFixedService));
}

}  // namespace riposte
