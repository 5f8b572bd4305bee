#pragma once
// The set-up of a raid fight: a plain set-up plus the boss entries and the boss's remaining
// health, which the controller lowers per hit and the raid client sets from the server.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "fight/setup/fight_setup.h"

namespace riposte {

// A record of a raid set-up's parameters, known by the id its element carries.
class RaidRecord {
 public:
  static constexpr const char* kIdAttribute = "id";
  explicit RaidRecord(pugi::xml_node element) : element_(element), id_(element.attribute(kIdAttribute).value()) {}
  const std::string& GetId() const { return id_; }
  pugi::xml_node GetElement() const { return element_; }

 private:
  pugi::xml_node element_;
  std::string id_;
};

// What a raid set-up reads from its preparations element: three values and its records by id.
struct RaidParameters {
  float first = 0.0f;
  float second = 0.0f;
  float third = 0.0f;
  std::map<std::string, std::shared_ptr<const RaidRecord>, std::less<>> records;

  // A later record with the same id replaces the earlier one.
  void AddRecord(std::shared_ptr<const RaidRecord> record) {
    if (record) records[record->GetId()] = std::move(record);
  }
  const RaidRecord* FindRecord(std::string_view id) const {
    const auto it = records.find(id);
    return it == records.end() ? nullptr : it->second.get();
  }
};

struct RaidBossState {
  float health = -1.0f;  // -1: no value yet
  int32_t finished = 0;  // read by the controller
  int32_t valueB = 0;
  int32_t valueC = 0;
  int32_t valueD = 0;
};

class RaidFightSetup : public FightSetup {
 public:
  RaidFightSetup() = default;

  bool IsRaidSetup() const override { return true; }
  float GetBossHealth() const override { return bossState.health; }
  void SetBossHealth(float value) { bossState.health = value; }
  // A damage that is not a number leaves the health as it is.
  void LowerBossHealth(float amount) override;

  const RaidParameters& GetRaidParameters() const { return raidParameters; }
  void SetRaidParameters(RaidParameters parameters) { raidParameters = std::move(parameters); }

  RaidParameters raidParameters;
  RaidBossState bossState;
};
using RaidSetup = RaidFightSetup;

}  // namespace riposte
