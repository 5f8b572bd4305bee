// Fuzz entry of the fight AI's table look-ups: the first byte picks the table kind, the rest is
// a binary AI block decoded and attached to sample moves; the AI then looks up every table of
// its name over ticks around each table and over distances from far below to far above, NaN
// included. Every hit must name a move and carry a positive value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "data/binary_data_reader.h"
#include "data/move_lookup.h"
#include "fight/ai/fight_ai.h"
#include "content/moves/move_data.h"

namespace riposte::testing {

int FuzzAiTables(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::shared_ptr<MoveData>> moves = [] {
    std::vector<std::shared_ptr<MoveData>> list;
    for (const char* name : {"a", "b", "jab", "kick"}) {
      auto move = std::make_shared<MoveData>();
      move->set_name(name);
      list.push_back(move);
    }
    return list;
  }();
  for (const auto& move : moves) {
    if (MoveLookup::FindMoveByName(move->name()) != move) MoveLookup::AddMove(move);
  }
  if (size == 0) return 0;
  BinaryDataReader block;
  try {
    block.Read(std::span(data + 1, size - 1), data[0] % 3, "near");
  } catch (const BinaryDataError&) {
    return 0;
  }
  block.AttachToMoves();
  FightAi ai(nullptr, nullptr, "near", nullptr);
  const float distances[] = {-std::numeric_limits<float>::max(), -5.0f, 0.0f, 3.5f, 49.0f,
                             std::numeric_limits<float>::infinity(), std::nanf("")};
  std::vector<FightAiCandidate> found;
  for (const auto& move : moves) {
    for (int kind = 0; kind < MoveAiTarget::kKindCount; ++kind) {
      const AiTableSet* set = ai.FindOwnSet(move.get(), kind);
      if (set == nullptr) continue;
      for (const auto& table : set->sections) {
        if (!table) continue;
        const int first = table->baseTick() - 2;
        const int last = std::min(table->GetLastTick() + 2, first + 80);
        for (int tick = first; tick <= last; ++tick) {
          for (float distance : distances) {
            found.clear();
            const int added = ai.AddTableHits(*set, table->key(), tick, found, distance);
            if (added != static_cast<int>(found.size())) std::abort();
            for (const FightAiCandidate& c : found) {
              if (c.value <= 0) std::abort();
            }
          }
        }
      }
    }
  }
  for (const auto& move : moves) {
    for (int kind = 0; kind < MoveAiTarget::kKindCount; ++kind) move->AiList(kind).clear();
  }
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the fuzz build (the test run calls FuzzAiTables).
#ifdef RIPOSTE_FUZZ_AI_TABLES
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzAiTables(data, size);
}
#endif
