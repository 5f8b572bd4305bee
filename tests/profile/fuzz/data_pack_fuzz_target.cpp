// Fuzz entry of the data packs' records. The first byte: bit 0 reads a pair pack, bits 1 and 2
// the kind (the rest is compressed with it first and read back through the packs' own
// decompression). Whatever the input, the read is refused with DataPackError or the binary
// reader's error and registers nothing, or registers whole blocks.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "data/binary_data_reader.h"
#include "data/game_constants.h"
#include "profile/data_packs.h"

namespace riposte::testing {

int FuzzDataPack(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool pair = data[0] & 1;
  const int kind = (data[0] >> 1) % 3;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  GameConstants::ResetForTests();
  bool refused = false;
  try {
    const auto bytes = DataPacks::Decompress(DataPacks::Compress(rest, kind), kind);
    if (pair) {
      DataPacks::LoadPairBytes("ken", "ryu", bytes);
    } else {
      DataPacks::LoadSingleBytes("ryu", bytes);
    }
  } catch (const DataPackError&) {
    refused = true;
  } catch (const BinaryDataError&) {
    refused = true;
  }
  for (const auto& list : GameConstants::GetKindLists()) {
    if (refused && !list.empty()) __builtin_trap();
    for (const auto& entry : list) {
      if (!entry.block) __builtin_trap();
    }
  }
  GameConstants::ResetForTests();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_DATA_PACK
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzDataPack(data, size);
}
#endif
