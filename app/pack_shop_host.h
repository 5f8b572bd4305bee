#pragma once
// What the pack shop reaches in the game: the content data's packs and item kinds, the player
// state's server currencies, selections and record, the game server's BuyPack command through
// the online client (offline nothing can be sent), the not-enough notice, window 2 for the
// result, the box that offers a retry after a lost answer (once the player's record was read
// again, or brought by the next login when the connection ended), the hub's and screen 3's refresh.
#include "rules/pack_shop.h"

namespace riposte::app {

class GamePackShopHost : public PackShopHost {
 public:
  std::optional<PackEntry> FindPack(const std::string& name) override;
  int64_t GetCurrency(const std::string& name) override;
  int SendBuyPack(const protocol::BuyPackRequest& request, int timeoutMs,
                  std::function<void(const PackAnswer&)> done) override;
  void ShowNotEnoughGems() override;
  void ShowResultDialog(const std::string& title, const std::string& body, std::function<void()> closed) override;
  void RereadPlayer(std::function<void()> done) override;
  void ShowRetryDialog(const std::string& title, const std::string& body, std::function<void(bool retry)> closed) override;
  void ApplyPlayer(const std::shared_ptr<protocol::Player>& player) override;
  void SetSelection(int slot, const std::string& itemId) override;
  std::optional<std::string> ContentKind(const std::string& name) override;
  void RequestGrants() override;
  void RefreshHub() override;
  void RefreshInventoryScreen() override;
};

}  // namespace riposte::app
