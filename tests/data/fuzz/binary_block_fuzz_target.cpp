// Fuzz entry of the binary AI block decoder: the first byte picks the kind, the rest is the
// block. Whatever the input, decoding either throws BinaryDataError or gives a block whose
// entries all name known moves and whose tables hold no more values than the flat lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/binary_data_reader.h"
#include "data/move_lookup.h"

namespace riposte::testing {

int FuzzBinaryBlock(const std::uint8_t* data, std::size_t size) {
  if (!MoveLookup::FindMoveByName("kick")) {
    for (const char* name : {"a", "b", "jab", "kick"}) {
      MoveLookup::AddMove(std::make_shared<MoveAiTarget>(name));
    }
  }
  if (size == 0) return 0;
  BinaryDataReader block;
  try {
    block.Read(std::span(data + 1, size - 1), data[0] % 3, "fuzz");
  } catch (const BinaryDataError&) {
    return 0;
  }
  size_t thresholds = 0, values = 0;
  for (const auto& table : block.tables) {
    thresholds += table->thresholds.size();
    values += table->values.size();
  }
  if (thresholds > block.floats.size() || values > block.ints.size()) std::abort();
  for (const auto& entry : block.entries) {
    if (!entry.move || MoveLookup::FindMoveByName(entry.move->name()) != entry.move) {
      std::abort();
    }
  }
  block.AttachToMoves();
  for (const auto& move : MoveLookup::GetResetList()) move->AiList(block.kind).clear();
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the standalone fuzz build (the test run calls FuzzBinaryBlock).
#ifdef RIPOSTE_FUZZ_BINARY_BLOCK
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzBinaryBlock(data, size);
}
#endif
