#pragma once
// What core calls above it besides the start-up and the screens (`StartupHost`, `ScreenHost`):
// the offer wall's placement on resume, the UI framework's image path, the caches a quality
// level clears and the rules' report of open stages when the profile's counters are flushed.
// The runner installs them all at once at start-up (app/host_install.cpp); a default-made part
// takes the plain path, as each did before: nothing on resume, no image path, the resource
// cache and the engine's unused assets cleared, nothing reported.
#include <functional>

#include "core/util/resource_names.h"

namespace riposte {

struct CoreHosts {
  // AppRoot: back from the background.
  std::function<void()> resume;
  // ResourceNames::SetSpriteFromPath: points an image at folder + path.
  ResourceNames::SetImagePath imagePath;
  // QualityAssets: each empty part takes its default.
  QualityAssets::Hooks qualityAssets;
  // PlatformIdentity::FlushCounters.
  std::function<void()> countersFlushed;

  static const CoreHosts& Current();
  // Replaces every part; `CoreHosts{}` puts the defaults back.
  static void Install(CoreHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    CoreHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
