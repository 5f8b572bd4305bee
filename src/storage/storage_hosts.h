#pragma once
// What the save files' writer calls above it: the test faults' hook before each step of a save.
// The runner installs it at start-up (app/host_install.cpp); a default-made part takes the path
// it took before: every step goes ahead.
#include <functional>
#include <utility>

#include "storage/signed_save.h"

namespace riposte {

struct StorageHosts {
  // SignedSave: asked before each step of every save (continue, fail or stop there).
  SignedSave::StepHook saveStep;

  static const StorageHosts& Current();
  // Replaces every part; `StorageHosts{}` puts the defaults back.
  static void Install(StorageHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    StorageHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
