// Fuzz entry of the prize table reader: any text read as the prize tables, each prize's content
// taken at a few levels, never crashes or hangs, and what it set is put back after.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/online_services.h"
#include "rules/game_rules.h"
#include "screens/prize_table.h"
#include "ui/windows/window_animation_settings.h"

namespace riposte::testing {

int FuzzPrizeTables(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  if (PrizeTables::LoadText(std::string_view(reinterpret_cast<const char*>(data), size))) {
    for (const PrizeTablePtr& table : PrizeTables::All()) {
      for (const PrizeEntry& entry : table->entries) {
        for (int level : {INT32_MIN, 1, 7, INT32_MAX}) {
          if (entry.reward && entry.IsAvailableAt(level)) (void)entry.reward->Get(level);
        }
      }
    }
  }
  PrizeTables::ResetForTests();
  GameRules::RollPrices().clear();
  WindowAnimationSettings::ResetForTests();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_PRIZE_TABLES
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzz program has no runner: each input owns the online services it reaches.
  riposte::OnlineServicesOwner online;
  return riposte::testing::FuzzPrizeTables(data, size);
}
#endif
