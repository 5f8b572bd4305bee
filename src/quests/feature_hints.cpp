/*
 * Remembers which hints a player has seen as bits of one number, stored as text in the profile.
 * ShowOnce only offers a hint, through the script variables and a trigger; the bit is set
 * separately by MarkShown. The public calls reach the profile and the player through the installed
 * Hooks object, which must therefore be set before they are used.
 */
#include "quests/feature_hints.h"

#include <array>

#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/quest_hosts.h"
#include "quests/script_runtime.h"

namespace riposte {
namespace {

constexpr const char* kMaskValue = "shownHints";
// Indexed by the bit value 1 to 8; only 1, 2, 4 and 8 are hints.
constexpr std::array<std::string_view, 8> kNames = {"raid_list", "clan_joined", "", "clan_window",
                                                    "",          "",            "", "clan_raid"};

FeatureHints::Hooks& Installed() { return *QuestHosts::Current().featureHints; }

}  // namespace

bool FeatureHints::Hooks::HasProfile() { return static_cast<bool>(GameData::Profile()); }

std::int32_t FeatureHints::Hooks::GetMask() {
  const auto& profile = GameData::Profile();
  if (!profile) return 0;
  std::int32_t mask = 0;
  // Text that is not a whole number counts as 0, so every hint is then unshown.
  if (!engine::TryParseInt32(profile->GetNamedValue(kMaskValue), engine::NumberStyles::Integer, mask)) return 0;
  return mask;
}

void FeatureHints::Hooks::SetMask(std::int32_t mask) {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->SetNamedValue(kMaskValue, engine::FormatInt(mask));
  profile->RequestSave(false);
}

bool FeatureHints::IsShown(int bit) {
  // Bit 0 is what BitOf gives for an unknown name; counting it as shown means it is not offered.
  if (bit == 0) return true;
  Hooks& hooks = Installed();
  if (!hooks.HasProfile()) return false;
  return (hooks.GetMask() & bit) != 0;
}

bool FeatureHints::IsShownByName(std::string_view name) { return IsShown(BitOf(name)); }

void FeatureHints::MarkShown(int bit) {
  if (bit == 0) return;
  Hooks& hooks = Installed();
  // The old bits are kept: mask 1 with bit 8 becomes 9, and the whole mask is sent, not the new
  // bit.
  const std::int32_t mask = hooks.GetMask() | bit;
  hooks.SetMask(mask);
  if (hooks.ServerSyncSwitch()) hooks.SendPlayerVariable(kServerVariable, mask);
  hooks.RunTutorialCheck();
}

void FeatureHints::MarkShownByName(std::string_view name) { MarkShown(BitOf(name)); }

void FeatureHints::ShowOnce(int bit) {
  if (Installed().GetTutorialState() != kTutorialComplete) return;
  if (IsShown(bit)) return;
  StageVariables& vars = *ScriptRuntime::Instance().Variables;
  vars.hintName = std::string(NameOf(bit));
  if (GameData::FireTrigger(kTrigger)) GameData::RunPendingScripts();
  // The runtime may have replaced its variables meanwhile; clear the current ones.
  ScriptRuntime::Instance().Variables->hintName.clear();
  vars.hintName.clear();
}

int FeatureHints::BitOf(std::string_view name) {
  // Only real hint bits are tried, so an empty name gives 0 instead of matching an empty filler
  // entry.
  for (int bit : {1, 2, 4, 8}) {
    if (name == kNames[static_cast<std::size_t>(bit - 1)]) return bit;
  }
  return 0;
}

std::string_view FeatureHints::NameOf(int bit) {
  // The range test guards the index; fillers such as bit 3 get the fallback name further down.
  if (bit < 1 || bit > 8) return kFallbackName;
  const std::string_view name = kNames[static_cast<std::size_t>(bit - 1)];
  return name.empty() ? std::string_view(kFallbackName) : name;
}

}  // namespace riposte
