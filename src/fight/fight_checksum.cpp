/*
 * Walks the fight's state in a fixed order and feeds it to a sink: Hasher folds it into a 64-bit
 * checksum, Describer writes it as named lines. Both entry points run the same VisitFight, so when
 * two checksums differ, comparing the two descriptions shows which fields differ. The controller's
 * counters come first, then the fighters, the rules and the random generators. Adding, removing or
 * reordering a field changes the result, so checksums stored earlier no longer match.
 */
#include "fight/fight_checksum.h"

#include <bit>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "fight/rules/fight_rules.h"
#include "fight/runtime/rule_runtime.h"
#include "platform/engine/number_format.h"
#include "platform/engine/random.h"

namespace riposte {
namespace {

// The state's fields in a fixed order, each with its name: hashed for the checksum, written out
// for a reader, from the one list.
class Hasher {
 public:
  static constexpr bool kNamed = false;
  // FNV-1a: the byte is xored in, then the hash is multiplied, wrapping modulo 2^64. Each step
  // builds on the last, so the order of the bytes counts as well as their values.
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  // The name is ignored, so renaming a field leaves the checksum alone. Values arrive widened to
  // eight bytes, whatever their own type, and are hashed in the machine's byte order.
  void Int(std::string_view, int64_t v) { Bytes(&v, sizeof v); }
  void Float(std::string_view, float v) {
    // The bits are hashed, not the numeric value: 0.0 and -0.0 compare equal but hash differently,
    // and a difference in the last bit counts.
    uint32_t bits = std::bit_cast<uint32_t>(v);
    Bytes(&bits, sizeof bits);
  }
  void Text(std::string_view name, const std::string& s) {
    // The length goes first so that neighbouring texts can't run together: "ab", "c" and "a", "bc"
    // would otherwise feed the same bytes.
    Int(name, static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

class Describer {
 public:
  static constexpr bool kNamed = true;
  void Int(std::string_view name, int64_t v) { Line(name, engine::FormatInt(v)); }
  // The shortest text that reads back as the same float, and its bits.
  void Float(std::string_view name, float v) {
    // A meter of 0.5 on the first fighter reads: fighter 0 meter 0.5 (3f000000).
    Line(name, engine::FormatFloat(v) + " (" +
                   fmt::format("{:08x}", std::bit_cast<uint32_t>(v)) + ")");
  }
  void Text(std::string_view name, const std::string& s) { Line(name, "\"" + s + "\""); }
  // Fields of a fighter are named after its place.
  std::string prefix;
  std::string text;

 private:
  void Line(std::string_view name, const std::string& value) {
    text += prefix;
    text += name;
    text += ' ';
    text += value;
    text += '\n';
  }
};

template <class Sink>
void VisitFighter(Sink& h, const Fighter& f) {
  // A missing loadout, move state or skeleton adds no fields at all, rather than zeros.
  if (const FighterLoadout* loadout = f.GetLoadout()) {
    h.Float("health", loadout->GetHealth());
    h.Int("counter", loadout->counter);
    h.Int("defeated", loadout->defeated);
  }
  h.Float("meter", f.meter);
  h.Int("meterCharges", f.meterCharges);
  h.Int("specialCharges", f.specialCharges);
  h.Float("stagger", f.stagger);
  h.Int("knockedDown", f.knockedDown);
  h.Int("fightState", f.fightState);
  h.Int("facing", f.facing);
  if (const MoveState* ms = f.GetMoveState()) {
    const MoveData* move = ms->GetCurrentMove();
    // Without a current move an empty text is visited, so the field keeps its place in the order.
    h.Text("move", move ? move->name() : std::string());
    h.Int("movePlaying", ms->IsPlaying());
    h.Int("moveFacing", ms->GetFacing());
  }
  if (const Skeleton* s = f.GetSkeleton()) {
    for (const BodyNode* node : s->GetNodes()) {
      const Point3& p = node->GetPosition();
      // Names are made only for a reader: the checksum runs every tick.
      const std::string name = Sink::kNamed ? "node " + node->GetName() : std::string();
      h.Float(Sink::kNamed ? name + " x" : name, p.x);
      h.Float(Sink::kNamed ? name + " y" : name, p.y);
      h.Float(Sink::kNamed ? name + " z" : name, p.z);
      // The previous position holds the node's velocity.
      const Point3& q = node->GetPreviousPosition();
      h.Float(Sink::kNamed ? name + " previous x" : name, q.x);
      h.Float(Sink::kNamed ? name + " previous y" : name, q.y);
      h.Float(Sink::kNamed ? name + " previous z" : name, q.z);
    }
  }
}

// The rules running for the fighters: every active action with its clock.
template <class Sink>
void VisitRules(Sink& h, const RuleRuntime& rules) {
  for (const auto& set : rules.RuleSets()) {
    if (!set || set->dropped) continue;
    // Which of the fighter's items take part now (rules switch them on and off).
    int64_t active = 0;
    // Bit i stands for entry i: entries 0 and 2 active give 1 + 4 = 5. Stopping before bit 63
    // leaves the sign bit clear; entries from index 63 on are counted in the size alone.
    for (size_t i = 0; i < set->effectEntries.size() && i < 63; ++i) {
      if (set->effectEntries[i].active) active |= int64_t{1} << i;
    }
    h.Int("rule items", static_cast<int64_t>(set->effectEntries.size()));
    h.Int("rule items active", active);
    for (const auto& runner : set->runners) {
      if (!runner) continue;
      h.Int("rule actions", static_cast<int64_t>(runner->GetActive().size()));
      for (const auto& instance : runner->GetActive()) {
        if (!instance) continue;
        h.Int("action ticks", instance->ticks);
        h.Int("action duration", instance->duration);
        h.Int("action expiring", instance->expireRequested);
        h.Int("action number", instance->number);
      }
    }
  }
  // Static counts, asked of the class and not of this rules object.
  h.Int("rule keyed instances", static_cast<int64_t>(RuleRuntime::RegisteredCount()));
  h.Int("rule perk counters", static_cast<int64_t>(RuleRuntime::UseCounterCount()));
}

// Overloads chosen by the sink's type let the shared walk label fighters for a reader; for the
// hasher they do nothing.
void EnterFighter(Hasher&, size_t) {}
void EnterFighter(Describer& d, size_t index) { d.prefix = "fighter " + std::to_string(index) + " "; }
void LeaveFighters(Hasher&) {}
// Otherwise the rule and random lines would carry the last fighter's prefix.
void LeaveFighters(Describer& d) { d.prefix.clear(); }

template <class Sink>
void VisitFight(Sink& h, const FightController& c) {
  h.Int("tickCount", c.tickCount);
  h.Int("frameCount", c.frameCount);
  h.Int("fightState", c.fightState);
  h.Int("roundNumber", c.roundState.roundNumber);
  h.Int("clockRunning", c.roundState.clockRunning);
  h.Int("opponentIndex", c.opponentIndex);
  h.Int("fightFinished", c.fightFinished);
  h.Int("slowMotion", c.slowMotion);
  h.Int("activeFighters", static_cast<int64_t>(c.activeFighters.size()));
  for (size_t i = 0; i < c.activeFighters.size(); ++i) {
    EnterFighter(h, i);
    // An empty slot adds no fields, but the index still moves on, so the labels keep matching the
    // slots.
    if (c.activeFighters[i]) VisitFighter(h, *c.activeFighters[i]);
  }
  LeaveFighters(h);
  if (c.rules) VisitRules(h, *c.rules);
  // The fight's own generators: what it will draw next.
  const FightRandom& random = c.GetRandom();
  h.Int("gameRandom", random.Game().State());
  const engine::Random::State state = random.Engine().state();
  h.Int("engineRandom s0", state.s0);
  h.Int("engineRandom s1", state.s1);
  h.Int("engineRandom s2", state.s2);
  h.Int("engineRandom s3", state.s3);
}

}  // namespace

uint64_t FightStateChecksum(const FightController& c) {
  Hasher h;
  VisitFight(h, c);
  return h.Value();
}

std::string DescribeFightState(const FightController& c) {
  Describer d;
  VisitFight(d, c);
  return d.text;
}

std::string FormatChecksums(const std::vector<uint64_t>& checksums) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  // Sixteen digits and a newline for each checksum.
  text.reserve(checksums.size() * 17);
  for (uint64_t v : checksums) {
    // Highest four bits first, with leading zeros kept, so the lines have equal width: 31 becomes
    // 000000000000001f.
    for (int shift = 60; shift >= 0; shift -= 4) text.push_back(digits[(v >> shift) & 0xF]);
    text.push_back('\n');
  }
  return text;
}

}  // namespace riposte
