// Fuzz entry of the fight statistic definitions: any text gives no set or a bounded set whose
// definitions answer their tests, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fight/tracking/fight_stat_reader.h"

namespace riposte::testing {

int FuzzFightStats(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto definitions = FightStatReader::Read(text);
  if (!definitions) return 0;
  if (definitions->size() > FightStatReader::kMaxStatistics) __builtin_trap();
  for (const auto& [id, def] : *definitions) {
    if (!def || def->id != id) __builtin_trap();
    if (def->mode < 0 || def->mode > 2 || def->kind < 0 || def->kind > 3) __builtin_trap();
    def->Evaluate(StatisticContext{1, 1.0f});
    def->AllConditionsHold(ConditionSubject{1, id});
    for (const auto& predicate : def->setupPredicates) predicate(id);
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_FIGHT_STATS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzFightStats(data, size);
}
#endif
