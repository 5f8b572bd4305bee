#pragma once
// A stand-in for what the remote grants reach: an HTTP poster whose answers the test gives
// later (each request answered once), the kept-id store, balances with overflow refusal, and
// the messages shown.
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/remote_grants.h"

namespace riposte::testing {

class FakeGrantsHost : public RemoteGrantsHost {
 public:
  struct Posted {
    std::string url, body;
    std::function<void(bool, const std::string&)> done;
  };
  bool HasProfile() override { return profile; }
  std::string UserId() override { return "user-7"; }
  void Post(const std::string& url, const std::string& body,
            std::function<void(bool, const std::string&)> done) override {
    posts.push_back({url, body, std::move(done)});
  }
  // Answers the oldest open request.
  void Answer(bool ok, const std::string& text) {
    ASSERT_FALSE(posts.empty() || answered >= posts.size());
    auto done = std::move(posts[answered++].done);
    done(ok, text);
  }
  size_t Open() const { return posts.size() - answered; }
  // kept: the unconfirmed ids; applied: every applied id the store remembers.
  KeptGrantIds LoadKeptIds() override { return {kept, applied}; }
  bool SaveKeptIds(const KeptGrantIds& ids) override {
    if (failSaves) return false;
    kept = ids.unconfirmed;
    applied = ids.applied;
    ++saves;
    return true;
  }
  bool AddGems(int64_t amount, int reason) override {
    if (amount > LLONG_MAX - gems) return false;
    gems += amount;
    gemReasons.push_back(reason);
    return true;
  }
  bool AddCoins(int64_t amount) override {
    if (amount > LLONG_MAX - coins) return false;
    coins += amount;
    return true;
  }
  bool AddNamedCurrency(const std::string& name, int64_t amount) override {
    currencies[name] += amount;
    return true;
  }
  void AddGrantedGems(int64_t amount) override { grantedGems += amount; }
  void ShowMessage(const std::string& title, const std::string& body) override { messages.push_back(title + ": " + body); }

  bool profile = true;
  std::vector<Posted> posts;
  size_t answered = 0;
  std::vector<int64_t> kept;
  std::vector<int64_t> applied;
  bool failSaves = false;
  int saves = 0;
  int64_t gems = 0, coins = 0, grantedGems = 0;
  std::vector<int> gemReasons;
  std::map<std::string, int64_t> currencies;
  std::vector<std::string> messages;
};

}  // namespace riposte::testing
