#pragma once
// Descriptor-driven helpers for the protocol tests: random records, deep equality, hex texts.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "protocol/message.h"

namespace riposte::protocol::testing {

// Bytes from a hex text such as "08 02 12 02 68 69" (spaces ignored).
Bytes Hex(std::string_view text);
std::string ToHex(std::span<const std::uint8_t> bytes);

// Fills every field with random values: numbers often at their limits, texts sometimes none or
// empty, declared enum values only, lists of up to three entries, records down to a depth.
void FillRandom(Message& m, std::mt19937_64& rng, int depth = 0);

// Same type, same field values (floats by bits), same unknown-field bytes.
bool Equal(const Message& a, const Message& b, std::string* where = nullptr);

}  // namespace riposte::protocol::testing
