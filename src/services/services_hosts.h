#pragma once
// What the platform services reach above and beside them: the store set-up's journal, server
// values, social report and analytics (`StoreSetup::Host`), the purchase ledger's reporting,
// the video controller's watch counts and what the purchase panel reaches of the shop screen
// and the hub. The runner installs them all at once at start-up (app/host_install.cpp). An
// empty part takes the path each took before: the game services' journal, no server value and
// no report; each purchase marked reported at once; nothing counted and any tap skips; no shop
// screen.
#include <functional>
#include <memory>
#include <vector>

#include "services/offerwall_service.h"
#include "services/store_setup.h"
#include "services/video_controller.h"

namespace riposte {

struct PurchaseRecord;
class PurchasePanelHost;

struct ServicesHosts {
  StoreSetup::Host store;
  // Posts a completed purchase (its payload holds the grant's snapshot, already saved) and
  // answers once whether it was sent (`Analytics::SendPurchaseEvent`).
  std::function<void(const PurchaseRecord&, std::function<void(bool sent)>)> purchaseReport;
  VideoController::WatchCounts watchCounts;
  std::shared_ptr<PurchasePanelHost> purchaseScreen;

  static const ServicesHosts& Current();
  // Replaces every part; `ServicesHosts{}` puts the defaults back.
  static void Install(ServicesHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    ServicesHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
