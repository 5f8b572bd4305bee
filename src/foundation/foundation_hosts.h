#pragma once
// What the foundation calls above it: the device layer's on-screen error overlay, the network
// layer's connection probe and the text templates' random draw. The runner installs them all at
// once at start-up (app/host_install.cpp); a default-made part takes the path each took before:
// only the engine log is written, the device is taken to be offline at once, and the draw is
// the game's shared random generator.
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace riposte {

struct FoundationHosts {
  // Log::ErrorOnScreen and Log::ExceptionOnScreen: the overlay's reporters (debug builds show
  // them on screen); none: only the engine log.
  struct OnScreenReporter {
    void (*error)(std::string_view message) = nullptr;
    void (*exception)(const std::exception& e) = nullptr;
  };
  OnScreenReporter onScreenErrors;
  // EventHub::StartOnlineCheck: asked once, its first answer decides; none: offline at once.
  std::function<void(std::function<void(bool online)> answer)> onlineProbe;
  // TextTemplate's RandomRange: an integer from min to max - 1; none: the game's shared random
  // generator.
  std::function<int32_t(int32_t min, int32_t max)> rangeDraw;

  static const FoundationHosts& Current();
  // Replaces every part; `FoundationHosts{}` puts the defaults back.
  static void Install(FoundationHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    FoundationHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
