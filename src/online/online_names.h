#pragma once
// The texts the online player state shares with the content data and the game server: which
// currencies are tracked, the three consumable kinds, where the chosen consumables are kept in
// the profile, the fighter record another player's loadout starts from and the equipment slot
// kinds it fills. assets/ and tools/game_server/ use the same words; change them together.
#include <array>
#include <string_view>

#include "profile/profile_value_names.h"

namespace riposte::online_names {

// A currency whose name holds this text (case-sensitive) is tracked: only tracked currencies
// are shown and raise the new-currency badge.
inline constexpr std::string_view kFlaggedMarker = "event_";

// The item types of the content's consumables, in the order of the chosen-consumable slots; the
// first kind is the one a raid round may spend.
inline constexpr std::array<std::string_view, 3> kConsumableKinds = {"consumable", "booster",
                                                                     "charm"};

// The profile attributes of the three chosen consumables.
inline constexpr std::array<const char*, 3> kChosenConsumableKeys = {
    profile_value_names::kSelectedContent1, profile_value_names::kSelectedContent2,
    profile_value_names::kSelectedContent3};

// The fighter record another player's uploaded loadout is built on.
inline constexpr std::string_view kBaseFighterRecord = "grunt";

// The equipment slot kinds of a loadout, in slot order (a catalogue item's category).
inline constexpr std::array<std::string_view, 5> kSlotKinds = {"weapon", "armour", "helmet", "ring",
                                                               "tonic"};

}  // namespace riposte::online_names
