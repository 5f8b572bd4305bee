/*
 * Answers come from public fields that the test sets beforehand. Only the currency and online
 * questions are counted; their counters are mutable because the queries are const.
 */
#pragma once
// A pre-fight host that answers from its fields and counts what it was asked.
#include <map>
#include <string>

#include "fight_view/pre_fight_host.h"

namespace riposte::testing {

class RecordingPreFightHost : public PreFightHost {
 public:
  int32_t Dan() const override { return dan; }
  int64_t Currency(const std::string& name) const override {
    ++currencyAsks;
    auto it = currencies.find(name);
    // A name the test did not list answers 0 and is not added to the map.
    return it == currencies.end() ? 0 : it->second;
  }
  bool IsInClan() const override { return inClan; }
  bool IsOnline() const override {
    ++onlineAsks;
    return online;
  }

  bool RaidsAvailable() const override { return raidsAvailable; }

  int32_t dan = 0;
  std::map<std::string, int64_t> currencies;
  bool inClan = false;
  bool online = false;
  bool raidsAvailable = true;
  mutable int currencyAsks = 0;
  mutable int onlineAsks = 0;
};

}  // namespace riposte::testing
