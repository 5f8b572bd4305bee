#pragma once
// The one shape of a block of built-in secrets (request secret, storage keys, cipher keys):
// the values in force are the block's Defaults() until start-up applies others, before the
// first request or file needs them. Never log these values.
#include <utility>

namespace riposte {

template <class Block>
struct BuiltInSecrets {
  // The values in force (the defaults until Apply).
  static const Block& Current() { return Slot(); }
  static void Apply(Block block) { Slot() = std::move(block); }
  static void ResetToDefaults() { Slot() = Block::Defaults(); }

 private:
  static Block& Slot() {
    static Block current = Block::Defaults();
    return current;
  }
};

}  // namespace riposte
