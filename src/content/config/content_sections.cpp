/*
 * Connects the content's section readers to the configuration loader and supplies the loader steps
 * that the content owns. Install only registers callbacks under section keys; the reading happens
 * when the loader hands a section over. FillDataHosts sets plain function pointers in the hosts
 * structure. The readers mostly fill process-wide objects, which is why ResetForTests exists to
 * return them to a known state between tests.
 */
#include "content/config/content_sections.h"

#include <fmt/format.h>

#include "content/config/config_holders.h"
#include "content/config/count_tables.h"
#include "content/config/fight_modifier_factory.h"
#include "content/config/fight_tuning.h"
#include "content/config/hub_settings.h"
#include "content/internal/config/level_tables.h"
#include "content/config/list_screen_layout.h"
#include "content/config/object_registry.h"
#include "content/config/pre_fight_panel_settings.h"
#include "content/config/record_inheritance.h"
#include "content/config/showcase_offers.h"
#include "content/config/counter_table.h"
#include "content/config/debug_switches.h"
#include "content/config/fight_camera_section.h"
#include "content/config/window_motion_section.h"
#include "content/config/tier_table.h"
#include "content/config/tier_values.h"
#include "content/items/currency_entry.h"
#include "content/items/record_list.h"
#include "content/rules/rule_state.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/config_sections.h"
#include "data/data_hosts.h"
#include "content/moves/move_data.h"

namespace riposte {

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function with internal linkage.
void LoadObjectRegistry();

namespace {

namespace nm_master = names::master;
using ContentSectionsState = ConfigSection;

// Readers that take children cannot read an absent section: the configuration is damaged.
SectionLoader Required(const char* name, void (*load)(pugi::xml_node)) {
  // The name is captured as a pointer, not copied, so it must outlive the registered loader; a
  // string constant does.
  return [name, load](pugi::xml_node section) {
    if (!section) throw ConfigError(fmt::format("Configuration: section '{}' missing", name));
    load(section);
  };
}

}  // namespace

// Sections wrapped in Required throw a ConfigError when absent. The others pass the node on as it
// is, and their reader has to cope with an empty one.
void ContentSections::Install() {
  RuleState::InstallSections();
  ConfigHolders::InstallSections();
  RecordList::InstallSections();
  ConfigSections::Register(ContentSectionsState::FightParams,
                           Required(nm_master::FightParamsElement, &BodyTuning::Load));
  // A lambda is used where Load is a member of a single instance; static Load functions are
  // registered directly. The instance is looked up at each call, not stored.
  ConfigSections::Register(ContentSectionsState::HudTable,
                           [](pugi::xml_node section) { GradeTable::Instance().Load(section); });
  // The lambda must stay without captures, since Required takes a plain function pointer.
  ConfigSections::Register(ContentSectionsState::CriticalRule,
                           Required(nm_master::CriticalElement,
                                    [](pugi::xml_node s) { CriticalTuning::Instance().Load(s); }));
  ConfigSections::Register(ContentSectionsState::FightCamera, [](pugi::xml_node section) {
    FightCameraSection::Instance().Load(section);
  });
  // CounterDefList is another name for CounterTable. Its Load empties the list first, so an absent
  // section leaves no counters.
  ConfigSections::Register(ContentSectionsState::CounterDefs, [](pugi::xml_node section) {
    CounterDefList::Instance().Load(section);
  });
  ConfigSections::Register(ContentSectionsState::FloatSettings, &PresentationTuning::Load);
  ConfigSections::Register(ContentSectionsState::ListLayout,
                           Required(nm_master::ModuleDElement, &ListLayout::Load));
  // An absent section has no children and so leaves an empty list, with no error.
  ConfigSections::Register(ContentSectionsState::IntPairList, [](pugi::xml_node section) {
    IntPairListSection::Instance().Load(section);
  });
  ConfigSections::Register(ContentSectionsState::TierValues,
                           [](pugi::xml_node section) { TierValues::Instance().Load(section); });
  ConfigSections::Register(ContentSectionsState::LevelTables,
                           [](pugi::xml_node section) { LevelTableSet::Instance().Load(section); });
  ConfigSections::Register(ContentSectionsState::LevelRanges, [](pugi::xml_node section) {
    LevelRangeList::Instance().Load(section);
  });
  // Needs no Required wrapper: the table asks for its children itself and throws a ConfigError
  // when one is missing.
  ConfigSections::Register(ContentSectionsState::CountTable, [](pugi::xml_node section) {
    NamedCountTable::Instance().Load(section);
  });
  ConfigSections::Register(ContentSectionsState::DebugSwitches,
                           [](pugi::xml_node section) { DebugSwitches::Instance().Load(section); });
  ConfigSections::Register(ContentSectionsState::WindowMotion, &WindowMotionSection::Load);
  ConfigSections::Register(ContentSectionsState::TierTable, &TierTable::Load);
  ConfigSections::Register(ContentSectionsState::HubSettings, &HubSettings::Load);
  ConfigSections::Register(ContentSectionsState::PreFightSettings, &PreFightPanelSettings::Load);
  ConfigSections::Register(ContentSectionsState::PreFightGrades, &PreFightGrades::Load);
  ConfigSections::Register(ContentSectionsState::ShowcaseOffers, &ShowcaseOffers::Load);
  ConfigSections::Register(ContentSectionsState::OnlineCurrencies,
                           &CurrencyDefinition::LoadSection);
  ConfigSections::Register(ContentSectionsState::ListScreenLayout, &ListScreenLayout::KeepSection);
}

// Sets these four members and leaves the rest of the hosts as the caller filled them.
void ContentSections::FillDataHosts(DataHosts& hosts) {
  hosts.registryLoader = &LoadObjectRegistry;
  hosts.itemDocumentLoader = &RecordInheritance::LoadExpanded;
  hosts.groupListRead = &RuleState::RegisterStatValues;
  hosts.fightDefinitionsLoader = &FightStatics::Reload;
}

// Resets values only; the loaders registered by Install stay in place, so a test can load again
// without another Install.
void ContentSections::ResetForTests() {
  GradeTable::Instance().Reset();
  BodyTuning::Reset();
  ListLayout::Reset();
  CriticalTuning::Instance().Reset();
  // Assigning a fresh object restores the defaults while the instance keeps its address, so
  // references to it stay valid.
  FightCameraSection::Instance() = FightCameraSection();
  // Empties the definitions but keeps the table's titleResolver, which a test has to clear itself
  // if it set one.
  CounterDefList::Instance().Clear();
  PresentationTuning::Reset();
  IntPairListSection::Instance().Clear();
  TierValues::Instance() = TierValues();
  LevelTableSet::Instance().Clear();
  LevelRangeList::Instance().Clear();
  // A reload alone would not do here, because the table's names list grows with each Load.
  NamedCountTable::Instance().Reset();
  DebugSwitches::Instance().Reset();
  WindowMotionSection::Reset();
  PreFightPanelSettings::ResetForTests();
  PreFightGrades::ResetForTests();
  // The registry has no section key in Install; its loader is handed over through FillDataHosts.
  ObjectRegistry::Instance().Clear();
  ConfigHolders::Reset();
  ListScreenLayout::ForgetKeptSection();
}

}  // namespace riposte
