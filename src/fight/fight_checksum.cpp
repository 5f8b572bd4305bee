#include "fight/fight_checksum.h"

#include <bit>
#include <cstring>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/move_state/move_state.h"
#include "fight/moves/move_data.h"
#include "fight/rules/fight_rules.h"
#include "fight/runtime/rule_runtime.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/random.h"

namespace riposte {
namespace {

class Hasher {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    Bytes(&bits, sizeof bits);
  }
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void HashFighter(Hasher& h, const Fighter& f) {
  if (const FighterLoadout* loadout = f.GetLoadout()) {
    h.Float(loadout->GetHealth());
    h.Int(loadout->counter);
    h.Int(loadout->defeated);
  }
  h.Float(f.meter);
  h.Int(f.meterCharges);
  h.Int(f.specialCharges);
  h.Float(f.stagger);
  h.Int(f.knockedDown);
  h.Int(f.fightState);
  h.Int(f.facing);
  if (const MoveState* ms = f.GetMoveState()) {
    const MoveData* move = ms->GetCurrentMove();
    h.Text(move ? move->name() : std::string());
    h.Int(ms->IsPlaying());
    h.Int(ms->GetFacing());
  }
  if (const Skeleton* s = f.GetSkeleton()) {
    for (const BodyNode* node : s->GetNodes()) {
      const Point3& p = node->GetPosition();
      h.Float(p.x);
      h.Float(p.y);
      h.Float(p.z);
      // The previous position holds the node's velocity.
      const Point3& q = node->GetPreviousPosition();
      h.Float(q.x);
      h.Float(q.y);
      h.Float(q.z);
    }
  }
}

// The rules running for the fighters: every active action with its clock.
void HashRules(Hasher& h, const RuleRuntime& rules) {
  for (const auto& set : rules.RuleSets()) {
    if (!set || set->dropped) continue;
    for (const auto& runner : set->runners) {
      if (!runner) continue;
      h.Int(static_cast<int64_t>(runner->GetActive().size()));
      for (const auto& instance : runner->GetActive()) {
        if (!instance) continue;
        h.Int(instance->ticks);
        h.Int(instance->duration);
        h.Int(instance->expireRequested);
        h.Int(instance->number);
      }
    }
  }
}

}  // namespace

uint64_t FightStateChecksum(const FightController& c) {
  Hasher h;
  h.Int(c.tickCount);
  h.Int(c.frameCount);
  h.Int(c.fightState);
  h.Int(c.roundState.roundNumber);
  h.Int(c.roundState.clockRunning);
  h.Int(c.opponentIndex);
  h.Int(c.fightFinished);
  h.Int(c.slowMotion);
  h.Int(static_cast<int64_t>(c.activeFighters.size()));
  for (const auto& f : c.activeFighters) {
    if (f) HashFighter(h, *f);
  }
  if (c.rules) HashRules(h, *c.rules);
  h.Int(RandomUtils::Generator().State());
  engine::Random::State state = engine::Random::state();
  h.Int(state.s0);
  h.Int(state.s1);
  h.Int(state.s2);
  h.Int(state.s3);
  return h.Value();
}

std::string FormatChecksums(const std::vector<uint64_t>& checksums) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  text.reserve(checksums.size() * 17);
  for (uint64_t v : checksums) {
    for (int shift = 60; shift >= 0; shift -= 4) text.push_back(digits[(v >> shift) & 0xF]);
    text.push_back('\n');
  }
  return text;
}

}  // namespace riposte
