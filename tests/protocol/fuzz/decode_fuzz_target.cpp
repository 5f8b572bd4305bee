// Fuzz entry of the decoder: the first byte picks the type, the rest is the body. Whatever the
// input, decoding either fails with a protocol error or gives a record whose encoding is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "protocol/protocol_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace riposte::protocol;
  if (size == 0) return 0;
  const auto types = ProtocolSerializer::TypeKeys();
  const TypeDescriptor* type = types[data[0] % types.size()];
  try {
    auto record = ProtocolSerializer::Deserialize(std::span(data + 1, size - 1), type);
    if (!record) return 0;  // an enum type
    const Bytes once = ProtocolSerializer::Serialize(*record);
    const Bytes twice = ProtocolSerializer::Serialize(*ProtocolSerializer::Deserialize(once, type));
    if (once != twice) std::abort();
  } catch (const ProtocolError&) {
  }
  return 0;
}
