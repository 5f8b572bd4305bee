#pragma once
// The fuzz entries the replay program holds, each under its target's name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct FuzzReplayEntry {
  std::string_view name;
  int (*entry)(const std::uint8_t* data, std::size_t size);
};

std::span<const FuzzReplayEntry> FuzzReplayEntries();
