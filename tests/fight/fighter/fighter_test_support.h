#pragma once
// A recording stand-in for the fight a fighter is in, and a helper that makes bare fighters.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte::testing {

class RecordingFight : public FightContext {
 public:
  RecordingFight() { SetCurrent(this); }
  ~RecordingFight() override = default;

  Fighter* GetPlayerFighter() const override { return player; }
  Fighter* GetOpponentFighter() const override { return opponent; }
  void RunInputPass(FighterEventArgs& args) override { inputPasses.push_back(args.fighter); }
  bool ChangeHealth(Fighter& f, float change) override {
    healthChanges.emplace_back(&f, change);
    return false;
  }
  void RecordReaction(Fighter& f) override { reactions.push_back(&f); }
  void PlayEffect(const Point3&, const Point3&, const std::string& name, float frameSeconds,
                  float scale) override {
    effects.push_back({name, frameSeconds, scale});
  }
  bool GetPassiveHealthRule(std::string* key, float* factor) const override {
    if (!hasPassiveRule) return false;
    *key = passiveKey;
    *factor = passiveFactor;
    return true;
  }

  struct Effect {
    std::string name;
    float frameSeconds;
    float scale;
  };

  Fighter* player = nullptr;
  Fighter* opponent = nullptr;
  std::vector<Fighter*> inputPasses;
  std::vector<std::pair<Fighter*, float>> healthChanges;
  std::vector<Fighter*> reactions;
  std::vector<Effect> effects;
  bool hasPassiveRule = false;
  std::string passiveKey;
  float passiveFactor = 0.0f;
};

// A main fighter without loadout or body: enough for relations, events and queues.
inline std::shared_ptr<Fighter> MakeBareFighter() {
  auto f = std::make_shared<Fighter>(nullptr);
  f->AttachTo(nullptr);
  return f;
}

// A main fighter on a fresh loadout that the caller may change first, its moves from `moves`.
template <class Setup>
std::shared_ptr<Fighter> MakeFighter(Setup&& setup, MoveBuilder moves = {}) {
  auto loadout = std::make_shared<FighterLoadout>();
  setup(*loadout);
  auto f = std::make_shared<Fighter>(loadout, std::move(moves));
  f->AttachTo(nullptr);
  return f;
}

}  // namespace riposte::testing
