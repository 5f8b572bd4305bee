// Fuzz entry of the configuration section readers and the perk document: any document given to
// every reader either loads or stops with ConfigError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "content/config/content_conditions.h"
#include "content/config/count_tables.h"
#include "content/config/fight_tuning.h"
#include "content/internal/config/level_tables.h"
#include "content/internal/config/reward_tiers.h"
#include "content/config/counter_table.h"
#include "content/config/debug_switches.h"
#include "content/config/fight_camera_section.h"
#include "content/config/window_motion_section.h"
#include "content/config/hub_settings.h"
#include "content/config/pre_fight_panel_settings.h"
#include "content/config/tier_table.h"
#include "content/config/tracked_items.h"
#include "content/config/tier_values.h"
#include "content/items/currency_entry.h"
#include "content/rules/settings_sections.h"
#include "data/config_error.h"
#include "data/content_tables.h"
#include "data/master_settings.h"

namespace riposte::testing {

// Gives the same bytes to the perk table as plain text and then, if they parse as XML, passes the
// root element to one section reader after another. Readers that may refuse a document run inside
// a small wrapper that swallows ConfigError; the others are called bare. Readers with static state
// are reset near the end, before the last two are loaded and reset in turn.
int FuzzSections(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The perk table reads the raw text before the XML parse, so input that is not XML still reaches
  // it.
  PerkTable perks;
  perks.LoadText(text);
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  const pugi::xml_node section = document.document_element();
  // Each call gets its own try block, so one refused section does not keep the next readers from
  // running. Other exception types pass through and end the run.
  auto guarded = [](auto&& read) {
    try {
      read();
    } catch (const ConfigError&) {
    }
  };
  guarded([&] { GradeTable().Load(section); });
  guarded([&] { BodyTuning::Load(section); });
  guarded([&] { ListLayout::Load(section); });
  guarded([&] { CriticalTuning().Load(section); });
  guarded([&] { KnockdownTuning().Load(section); });
  guarded([&] { PresentationTuning::Load(section); });
  guarded([&] { NamedCountTable().Load(section); });
  guarded([&] { WindowMotionSection::Load(section); });
  // From here on the readers are not wrapped: a ConfigError thrown by one of them would leave this
  // function and count as a crash.
  LevelTableSet().Load(section);
  LevelRangeList().Load(section);
  TierValues().Load(section);
  TierTable::Load(section);
  HubSettings::Load(section);
  PreFightPanelSettings::Load(section);
  PreFightGrades::Load(section);
  CurrencyDefinition::LoadSection(section);
  IntPairListSection().Load(section);
  CounterDefList().Load(section);
  DebugSwitches().Load(section);
  FightCameraSection().Load(section);
  RewardTierGroup().Load(section);
  // The condition tree is prepared before it is evaluated, against a default context.
  ContentConditionGroup tree(section);
  tree.Prepare();
  tree.Evaluate(ContentContext{});
  // What the static readers loaded would outlive this call, so it is dropped here to keep one
  // input from shaping the next run.
  HubSettings::ResetForTests();
  PreFightPanelSettings::ResetForTests();
  PreFightGrades::ResetForTests();
  TrackedItems::ResetForTests();
  BodyTuning::Reset();
  ListLayout::Reset();
  PresentationTuning::Reset();
  WindowMotionSection::Reset();
  TutorialSettings::Load(section);
  ReactionSettings::Load(section);
  TutorialSettings::Reset();
  ReactionSettings::Reset();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SECTIONS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzSections(data, size);
}
#endif
