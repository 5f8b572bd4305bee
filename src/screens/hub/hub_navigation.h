#pragma once
// One-line entry points that ask the live hub for a refresh; without a live hub (a fight, the
// loader, a scene change under way) each does nothing.
#include <cstdint>

namespace riposte {

class HubNavigation {
 public:
  // The inventory item CountMarkerItem counts.
  static constexpr const char* kMarkerItemId = "marker";

  static bool HubExists();
  static void UpdateIfPresent();
  static void RefreshIfPresent();
  static void RefreshStaminaIfPresent();
  static void RefreshStaminaPanelIfPresent();
  static void RefreshOfferIfPresent();
  static void ShowItemCountersIfPresent(bool animated);
  static void HideItemCountersIfPresent(bool animated);
  static void ResetCurrenciesIfPresent();
  static void RefreshToggleButtonIfPresent();
  static void SetToggleButtonVisibleIfPresent(bool visible);
  static void SetPromoVisibleIfPresent(bool visible);
  static void SetOfferVisibleIfPresent(bool visible);
  // The hub is destroyed (deactivated at once) as a scene change starts.
  static void DestroyIfPresent();
  static std::uint32_t CountMarkerItem();
};

}  // namespace riposte
