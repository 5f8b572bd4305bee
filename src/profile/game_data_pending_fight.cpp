#include <memory>
#include <string>

#include "fight/setup/fight_setup.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/sequential_map_node.h"

namespace riposte {

namespace {
constexpr int kSequentialKind = 9;
constexpr int kSequenceResetTrigger = 32;
}  // namespace

void GameData::ResumePendingFight() {
  const auto& profile = Profile();
  if (!profile) return;
  // Cleared first: a tag that names no set-up is dropped.
  const std::string tag = profile->GetFightTag();
  profile->SetFightTag(std::string());
  if (tag.empty() || GameServices::Current().UiStartupFlagSet()) return;
  const FightSetupPtr setup = FindByKeyText(tag);
  if (!setup || setup->kind != kSequentialKind || !setup->key) return;
  const std::shared_ptr<ItemEntry> entry = FindEntryForKey(*setup->key);
  if (!entry || entry->GetType() != kSequentialKind || !std::dynamic_pointer_cast<SequentialMapNode>(entry)) return;
  if (const auto& state = entry->GetProgress()) state->SetPosition(1);
  profile->RequestSave(false);
  Instance().EvaluateAllSetups();
  // The scripts of the reset see no current fight key; it goes back afterwards.
  ScriptKeySwap swap;
  GameServices& scripts = GameServices::Current();
  if (scripts.FireTrigger(kSequenceResetTrigger)) scripts.RunPendingScripts();
}

}  // namespace riposte
