#pragma once
// A stand-in for what the pack shop reaches: packs and server currencies set by the test, a
// server session whose answers the test delivers (or that cannot send), the input lock, the
// result dialog and the retry box the test closes, the record's re-read it answers, selections and refreshes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/pack_shop.h"

namespace riposte::testing {

class FakePackHost : public PackShopHost {
 public:
  std::optional<PackEntry> FindPack(const std::string& name) override {
    auto it = packs.find(name);
    if (it == packs.end()) return std::nullopt;
    return it->second;
  }
  int64_t GetCurrency(const std::string& name) override { return currencies[name]; }
  int SendBuyPack(const protocol::BuyPackRequest& request, int timeoutMs,
                  std::function<void(const PackAnswer&)> done) override {
    requests.push_back(request);
    timeouts.push_back(timeoutMs);
    if (!canSend) return -1;
    answers.push_back(std::move(done));
    return static_cast<int>(answers.size());
  }
  // Delivers an answer to the request of that position (the session may do so late).
  void Answer(size_t index, const PackAnswer& answer) {
    auto done = answers.at(index);
    done(answer);
  }
  void SetInputLock(bool locked) override { locks.push_back(locked); }
  void ShowNotEnoughGems() override { ++notEnoughNotices; }
  void ShowResultDialog(const std::string& title, const std::string& body, std::function<void()> closed) override {
    dialogs.push_back(title + "|" + body);
    openDialogs.push_back(std::move(closed));
  }
  void CloseDialog() {
    auto closed = std::move(openDialogs.front());
    openDialogs.erase(openDialogs.begin());
    closed();
  }
  // The record read again: answered when the test says.
  void RereadPlayer(std::function<void()> done) override { rereads.push_back(std::move(done)); }
  void ShowRetryDialog(const std::string& title, const std::string& body, std::function<void(bool)> closed) override {
    dialogs.push_back(title + "|" + body);
    retryDialogs.push_back(std::move(closed));
  }
  void ApplyPlayer(const std::shared_ptr<protocol::Player>& player) override { playersApplied += player ? 1 : 0; }
  void SetSelection(int slot, const std::string& itemId) override { selections[slot] = itemId; }
  std::optional<std::string> ContentKind(const std::string& name) override {
    auto it = kinds.find(name);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
  }
  void RequestGrants() override { ++grantRequests; }
  void RefreshInventoryScreen() override { ++inventoryRefreshes; }

  std::map<std::string, PackEntry> packs;
  std::map<std::string, int64_t> currencies;
  std::map<std::string, std::string> kinds;
  bool canSend = true;
  std::vector<protocol::BuyPackRequest> requests;
  std::vector<int> timeouts;
  std::vector<std::function<void(const PackAnswer&)>> answers;
  std::vector<bool> locks;
  int notEnoughNotices = 0;
  std::vector<std::string> dialogs;
  std::vector<std::function<void()>> openDialogs;
  std::vector<std::function<void()>> rereads;
  std::vector<std::function<void(bool)>> retryDialogs;
  int playersApplied = 0;
  std::map<int, std::string> selections;
  int grantRequests = 0;
  int inventoryRefreshes = 0;
};

}  // namespace riposte::testing
