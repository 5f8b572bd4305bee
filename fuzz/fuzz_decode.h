#pragma once
// What the fuzz targets that feed decoded server records share: a check that stops the run, and
// the record any bytes decode to (none for bytes the decoder refuses: it throws).
#include <cstdint>
#include <exception>
#include <memory>
#include <span>

#include "protocol/protocol_serializer.h"

namespace riposte::fuzzing {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

template <class T>
std::shared_ptr<T> Decode(std::span<const std::uint8_t> bytes) {
  try {
    return protocol::ProtocolSerializer::Deserialize<T>(bytes);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace riposte::fuzzing
