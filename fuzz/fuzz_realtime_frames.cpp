// The realtime transport's frames come from the game server. The first byte sets the size of
// the pieces the rest arrives in (as a socket hands them over); every envelope cut out of them
// must write back to the bytes it was read from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/realtime/transport.h"

using namespace engine::realtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  wire::FrameReader reader;
  std::span<const uint8_t> rest(data + 1, size - 1);
  try {
    while (!rest.empty()) {
      const size_t n = std::min(piece, rest.size());
      reader.Feed(rest.first(n));
      rest = rest.subspan(n);
      while (auto envelope = reader.Next()) {
        wire::KindOf(*envelope);
        const auto bytes = envelope->ToBinary();
        auto again = ParamObject::FromBinary(bytes);
        if (!again || again->ToBinary() != bytes) __builtin_trap();
      }
    }
  } catch (const ParamFormatError&) {
  }
  return 0;
}
