#pragma once
// The texts the online code shares with the content data and the game server: which currencies
// are tracked, the three consumable kinds, where the chosen consumables are kept in the profile,
// and the member names of the document a client uploads for its fighter with the records and
// slots it is read back onto. assets/ and server/ use the same words; change them
// together.
#include <array>
#include <cstddef>
#include <string_view>

#include "profile/definition_names.h"
#include "profile/profile_value_names.h"

namespace riposte::online_names {

// A currency whose name holds this text (case-sensitive) is tracked: only tracked currencies
// are shown and raise the new-currency badge.
inline constexpr std::string_view kFlaggedMarker = "event_";

// The item types of the content's consumables, in the order of the chosen-consumable slots; the
// first kind is the one a raid round may spend.
inline constexpr std::array<std::string_view, 3> kConsumableKinds = {"consumable", "booster",
                                                                     "charm"};

// The three consumables a raid round may take, one of each kind in the order above; the shop
// and the game server hand them out.
inline constexpr std::array<std::string_view, 3> kRaidConsumables = {"raid_tonic", "raid_fury",
                                                                     "raid_ward"};

// The profile attributes of the three chosen consumables.
inline constexpr std::array<const char*, 3> kChosenConsumableKeys = {
    profile_value_names::kSelectedContent1, profile_value_names::kSelectedContent2,
    profile_value_names::kSelectedContent3};

}  // namespace riposte::online_names

namespace riposte {

// ---- client profile ----
// The document a client uploads for its fighter and reads back for other players: a version,
// the upload time in seconds, and one object per equipped item naming it as the data files do.
struct ClientProfileNames {
  static constexpr std::string_view kVersion = "version";
  static constexpr std::string_view kUploadTime = "lastActivity";
  static constexpr std::string_view kItems = "items";
  static constexpr std::string_view kIdentifier = definition_names::kItemId;
  // The format written now; only it records the upload time.
  static constexpr int kCurrentVersion = 2;
  // The fighter definition (assets/data/definitions_a.xml) another player's fighter is built on.
  static constexpr std::string_view kBaseFighter = "online_player";
  // The equipment slots an item can take, by its slot key, first match wins.
  static constexpr std::array<std::string_view, 5> kSlotKinds = {"weapon", "armor", "helmet", "charm", "ring"};
};

}  // namespace riposte
