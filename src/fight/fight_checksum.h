#pragma once
// The per-tick checksum of a fight's simulation state: the fighters' body node positions,
// health, meter and charges, their moves and move frames, the fight and round state, the tick
// counters and both random generators. Presentation state is not part of it. Two runs of one
// fight (same seed, set-up and inputs) give the same list of checksums, in every build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class FightController;

// FNV-1a, 64 bits, over the state in a fixed order; floats by their bit patterns.
uint64_t FightStateChecksum(const FightController& controller);

// The same state for a reader, one field a line ("name value"), in the order the checksum reads
// it: fighters' fields begin with "fighter <n> ", floats show their bits too.
std::string DescribeFightState(const FightController& controller);

// The checksums of a run as text, one hexadecimal value a line (the golden-list format).
std::string FormatChecksums(const std::vector<uint64_t>& checksums);

// A golden list read back (a file handed to the checker): one value of 16 lowercase hexadecimal
// digits a line, each line ended by a line feed; at most kMaxChecksums lines. False with the
// line number in `error` otherwise.
inline constexpr std::size_t kMaxChecksums = 1u << 20;
bool ParseChecksums(std::string_view text, std::vector<uint64_t>& checksums, std::string* error = nullptr);

}  // namespace riposte
