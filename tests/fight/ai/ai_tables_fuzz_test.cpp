// Drives the AI table look-ups' fuzz entry with mutations of a valid block, so that the
// sanitizer build checks it on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <random>

#include "data/binary_block_builder.h"
#include "data/move_lookup.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace testing {
int FuzzAiTables(const std::uint8_t* data, std::size_t size);
}
namespace {

TEST(AiTablesFuzzTest, MutatedBlocksNeverBreakTheLookUps) {
  MoveLookup::Clear();
  engine::LogCapture quiet;
  std::mt19937_64 rng(17);
  const std::vector<uint8_t> seed = testing::SampleBlock();
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> input{static_cast<uint8_t>(rng() % 3)};
    input.insert(input.end(), seed.begin(), seed.end());
    const int mutations = round == 0 ? 0 : 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < mutations; ++i) {
      if (input.size() < 2) break;
      const size_t at = 1 + rng() % (input.size() - 1);
      switch (rng() % 4) {
        case 0: input[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        case 1: if (input.size() > 2) input.resize(at); break;
        case 2: input.insert(input.begin() + static_cast<long>(at), static_cast<uint8_t>(rng())); break;
        default: input[at] = static_cast<uint8_t>(rng() % 2 ? 0xFF : 0x00);
      }
    }
    testing::FuzzAiTables(input.data(), input.size());
  }
  MoveLookup::Clear();
}

}  // namespace
}  // namespace riposte
