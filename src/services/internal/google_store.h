#pragma once
// The Google Play side of the store layer: it starts the package only when the settings carry
// the Play public key (a setting, never logged); without it the store stays uninitialised, so
// purchases and fetches fail with reason 0. Purchases are processed as on the App Store;
// restored purchases come back when the store initialises. Main thread.
#include <map>
#include <string>
#include <vector>

#include "services/internal/store_events.h"

namespace riposte {

class GoogleStore : public StoreAdapter {
 public:
  static constexpr const char* kPublicKeyEntry = "storeKey";

  GoogleStore(std::vector<engine::StoreProductDefinition> definitions,
              const std::map<std::string, std::string>& settings, engine::StorePackage* package = nullptr);
};

}  // namespace riposte
