#pragma once
// What the generic helpers call above them: the screen base's services (the game core's scene
// loader, screen manager, key input and transition, and the interface's views). The runner
// installs them all at once at start-up (app/host_install.cpp). A null part gets a fresh default
// at each install, as each did before: screens without the layers above.
#include <memory>

#include "generic/bundles/bundle_registry.h"
#include "generic/profile_timers.h"
#include "generic/screen_services.h"
#include "generic/template_self_test.h"

namespace riposte {

struct GenericHosts {
  // Null: the defaults of `ScreenServices`.
  std::shared_ptr<ScreenServices> screen;
  // BundleRegistry::ReportCorrupt: run after the error line (the content service's forgets the
  // bundle's content and restarts the game); none: the error line alone.
  BundleRegistry::CorruptHandler bundleCorrupt;
  // BundleRecord: deciphers manifests and digests text assets (the data cipher and the content
  // hash); null: no manifest is read and no text asset from a bundle passes its check.
  std::shared_ptr<BundleChecks> bundleChecks;

  static const GenericHosts& Current();
  // Replaces every part; `GenericHosts{}` puts the defaults back.
  static void Install(GenericHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    GenericHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
