#pragma once
// The names of the definition documents: the item-type names with their codes, the element
// names readers and writers share. Used by the profile code, its tests and assets/.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace riposte::definition_names {

// In this order; code 14 has no name.
inline constexpr std::array<std::pair<std::string_view, std::int32_t>, 22> kItemTypes{{
    {"fight", 0},     {"event", 6},    {"duel", 1},       {"special", 9},   {"tower", 2},
    {"survival", 3},  {"boss", 4},     {"training", 5},   {"challenge", 12}, {"raid", 13},
    {"league", 15},   {"tournament", 16}, {"quest", 17},  {"daily", 18},    {"story", 7},
    {"clan", 19},     {"season", 20},  {"bonus", 8},      {"timed", 10},    {"limited", 11},
    {"arena", 22},    {"gauntlet", 21},
}};

}  // namespace riposte::definition_names
