// Fuzz entry of the sample loot document: any bytes are read or refused with a reason, never a
// crash; a document read has only loots within the bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fight_view/loot_samples.h"
#include "protocol/player_messages.h"

namespace riposte::testing {

int FuzzLootSamples(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<LootSamples> samples =
      LootSamples::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!samples) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (samples->All().size() > LootSamples::kMaxLoots) std::abort();
  for (const LootSample& sample : samples->All()) {
    if (sample.name.empty() || !sample.loot) std::abort();
    if (sample.loot->get_currencies().size() + sample.loot->get_consumables().size() > LootSamples::kMaxParts) std::abort();
    if (sample.loot->get_gems() < 0 || sample.loot->get_rating() < 0) std::abort();
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_LOOT_SAMPLES
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzLootSamples(data, size);
}
#endif
