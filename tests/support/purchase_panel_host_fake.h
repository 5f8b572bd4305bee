#pragma once
// A recording stand-in for what the purchase panel reaches of screen 3 and the hub: a shown
// screen whose selection calls and hub refreshes are counted. Header-only.
#include <string>
#include <vector>

#include "services/purchase_panel.h"

namespace riposte::testing {

class RecordingPanelHost : public PurchasePanelHost {
 public:
  bool HasShopScreen() override { return true; }
  int ShopMode() override { return mode; }
  void RememberSelection(const ShopItemPtr& product) override { calls.push_back("remember " + product->Id); }
  void RestoreSelection() override { calls.push_back("restore"); }
  void RefreshHubPanel() override { ++hubRefreshes; }
  std::vector<std::string> calls;
  int hubRefreshes = 0;
  int mode = 0;
};

}  // namespace riposte::testing
