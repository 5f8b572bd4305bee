/*
 * Starts the store package only when the settings supply a public key: the base is built with
 * LaterStart, the key is put into the package's configuration, and StartPackage then takes the
 * definitions.
 */
#include "services/internal/google_store.h"

#include <utility>

#include "foundation/log.h"

namespace riposte {

GoogleStore::GoogleStore(std::vector<engine::StoreProductDefinition> definitions,
                         const std::map<std::string, std::string>& settings, engine::StorePackage* package)
    : StoreAdapter(LaterStart{}, package) {
  Log::Info("Google Play store: starting");
  const auto key = settings.find(kPublicKeyEntry);
  // A missing entry and an empty one count alike; the object is still made, but its package is not
  // started.
  if (key == settings.end() || key->second.empty()) {
    Log::Error("Google Play store: the settings hold no public key; the store stays closed");
    return;
  }
  this->package().GoogleConfig().set_publicKey(key->second);
  StartPackage(std::move(definitions));
}

}  // namespace riposte
