#pragma once
// The names the online code shares with assets/ and the game server: member names of the
// documents it uploads, the records and kinds it looks up in the content data.
#include <array>
#include <cstddef>
#include <string_view>

#include "profile/definition_names.h"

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
  // The equipment slots an item can take, by its category, first match wins.
  static constexpr std::array<std::string_view, 5> kSlotKinds = {"weapon", "armor", "helmet", "charm", "ring"};
};

}  // namespace riposte
