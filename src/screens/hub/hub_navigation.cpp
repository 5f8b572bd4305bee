/*
 * Forwards each request to the hub screen found at that moment, so callers need neither a hub
 * pointer nor a check of their own. Calls on the hub go through IfPresent, which runs the given
 * lambda on the live screen or drops it; a dropped request is not queued for a later hub.
 * CountMarkerItem stands apart: it reads the profile's inventory and works without a hub.
 */
#include "screens/hub/hub_navigation.h"

#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "screens/hub/hub_screen.h"

namespace riposte {

namespace {
template <class F>
void IfPresent(F&& f) {
  if (auto hub = HubScreen::Instance()) f(*hub);
}
}  // namespace

bool HubNavigation::HubExists() { return static_cast<bool>(HubScreen::Instance()); }
void HubNavigation::UpdateIfPresent() { IfPresent([](HubScreen& h) { h.RefreshAll(); }); }
void HubNavigation::RefreshIfPresent() { IfPresent([](HubScreen& h) { h.RefreshCurrencies(); }); }
void HubNavigation::RefreshStaminaIfPresent() { IfPresent([](HubScreen& h) { h.RefreshStamina(); }); }
void HubNavigation::RefreshStaminaPanelIfPresent() { IfPresent([](HubScreen& h) { h.RefreshStaminaPanel(); }); }
void HubNavigation::RefreshOfferIfPresent() { IfPresent([](HubScreen& h) { h.RefreshOffer(); }); }
void HubNavigation::ShowItemCountersIfPresent(bool animated) {
  IfPresent([animated](HubScreen& h) { h.ShowItemCounters(animated); });
}
void HubNavigation::HideItemCountersIfPresent(bool animated) {
  IfPresent([animated](HubScreen& h) { h.HideItemCounters(animated); });
}
void HubNavigation::ResetCurrenciesIfPresent() { IfPresent([](HubScreen& h) { h.ResetCurrencies(); }); }
void HubNavigation::RefreshToggleButtonIfPresent() { IfPresent([](HubScreen& h) { h.RefreshToggleButton(); }); }
void HubNavigation::SetToggleButtonVisibleIfPresent(bool visible) {
  IfPresent([visible](HubScreen& h) { h.SetToggleButtonVisible(visible); });
}
void HubNavigation::SetPromoVisibleIfPresent(bool visible) {
  IfPresent([visible](HubScreen& h) { h.SetPromoVisible(visible); });
}
void HubNavigation::SetOfferVisibleIfPresent(bool visible) {
  IfPresent([visible](HubScreen& h) { h.SetOfferVisible(visible); });
}
void HubNavigation::DestroyIfPresent() {
  IfPresent([](HubScreen& h) {
    // Deactivating first takes the hub out of play without waiting for Destroy to take effect.
    h.gameObject()->SetActive(false);
    engine::Object::Destroy(h.gameObject());
  });
}

std::uint32_t HubNavigation::CountMarkerItem() {
  const auto& profile = GameData::Profile();
  // A missing profile and a missing item both count as 0, so the result alone can't tell a caller
  // which it was.
  if (!profile) return 0;
  const ItemRecordPtr item = profile->GetInventory().FindItem(kMarkerItemId);
  return item ? static_cast<std::uint32_t>(item->Count()) : 0u;
}

}  // namespace riposte
