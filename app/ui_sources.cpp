#include "app/ui_sources.h"

#include <memory>

#include "content/config/config_holders.h"
#include "content/items/shop_catalog.h"
#include "core/selftest/revision_text_case.h"
#include "device/build_config.h"
#include "fight/fighter/controller_assignments.h"
#include "fight/setup/fight_setup.h"
#include "generic/profile_timers.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/feature_hints.h"
#include "rules/game_rules.h"
#include "rules/selftest/entry_number_case.h"
#include "rules/selftest/expression_cases.h"
#include "rules/selftest/setting_sum_case.h"
#include "rules/selftest/shop_text_case.h"
#include "ui/templates/template_context.h"
#include "ui/templates/template_game_source.h"
#include "ui/widgets/control_hint.h"
#include "ui/widgets/controller_slots.h"

namespace riposte::app {
namespace {

// The values templates and stage conditions read; without a profile each answers as for no
// game.
class GameTemplateSource : public TemplateGameSource {
 public:
  int64_t Clock() override { return GameRules::GetClock(); }

  std::optional<TemplateProfileRecord> Profile() override {
    const auto& profile = GameData::Profile();
    if (!profile) return std::nullopt;
    TemplateProfileRecord record;
    record.balanceA = profile->GetGems();
    record.balanceB = profile->GetCoins();
    record.protectedInt = profile->GetProtectedInt();
    record.textA = profile->GetFighterName();
    record.keyA = profile->GetFightKey().ToString();
    record.keyB = profile->GetPrimaryEntryKey().ToString();
    return record;
  }

  // The two configured versions.
  TemplateVersion OptionsVersion() override { return Version(BuildConfig::Options()); }
  TemplateVersion SettingsVersion() override { return Version(BuildConfig::Settings()); }
  static TemplateVersion Version(const AppVersion& v) {
    return {v.Major(), v.Minor(), v.Build(), v.Revision()};
  }

  // The profile's tutorial state; none without a profile.
  std::optional<int32_t> TutorialCode() override {
    const auto& profile = GameData::Profile();
    if (!profile) return std::nullopt;
    return profile->GetOptions().GetTutorialState();
  }

  std::optional<int64_t> NamedTimerLeft(std::string_view name) override {
    const auto& profile = GameData::Profile();
    if (!profile) return std::nullopt;
    const auto timer = profile->GetValueStore().FindByName(name);
    if (!timer) return std::nullopt;
    return timer->deadline() - Clock();
  }

  // The profile's named value; else a timer's end moment under its name (what a countdown of
  // that name counts down to); else the configuration's setting of that name.
  std::optional<std::string> NamedValue(std::string_view name) override {
    if (name.empty()) return std::nullopt;
    if (const auto& profile = GameData::Profile()) {
      const std::string key(name);
      if (profile->HasNamedValue(key)) return profile->GetNamedValue(key);
      if (const auto timer = profile->GetValueStore().FindByName(name)) return engine::FormatInt(timer->deadline());
    }
    // Else the configuration's named setting (its text pairs); an empty one counts as none.
    if (const TextPair* pair = ConfigHolders::Instance().texts.Find(name); pair && !pair->text.empty()) {
      return pair->text;
    }
    return std::nullopt;
  }

  // The catalogue's product of the id: its id, name, category, fourth shop text, unlock key and
  // details, its prices and its level.
  std::optional<TemplateItemDef> FindCatalogItem(std::string_view id) override {
    const std::shared_ptr<ShopItem> item = id.empty() ? nullptr : ShopCatalog::Instance().FindById(id);
    if (!item) return std::nullopt;
    TemplateItemDef d;
    d.texts = {item->Id, item->Title, item->Category, item->DisplayText4, item->UnlockKey, item->Details, std::string()};
    d.priceA = item->GemPrice;
    d.priceB = item->CoinPrice;
    d.level = item->ItemLevel;
    return d;
  }

  bool IsHintShown(std::string_view name) override { return FeatureHints::IsShownByName(name); }

  // The fight set-up of the key; its saved progress is the entry's player record.
  std::optional<TemplateEntryRecord> FindEntry(std::string_view key) override {
    const FightSetupPtr setup = GameData::FindByKeyText(key);
    if (!setup) return std::nullopt;
    TemplateEntryRecord record;
    record.id = setup->id;
    record.typeName = KindName(setup->GetKind());
    record.hasSubRecord = setup->progress != nullptr;
    record.subInt = setup->progress ? setup->progress->Count() : 0;
    return record;
  }
};

// A slot's binding id is the fighter side; its device is the assigned controller's number.
class AssignedControllerSlots : public ControllerSlots {
 public:
  std::optional<ControllerSlot> Find(int32_t id) const override {
    const ControllerAssignment* entry = ControllerAssignments::FindBySide(id);
    if (!entry) return std::nullopt;
    return ControllerSlot{id, entry->deviceKind, entry->deviceNumber};
  }
};

}  // namespace

std::shared_ptr<const ControllerSlots> MakeControllerSlots() { return std::make_shared<AssignedControllerSlots>(); }

std::shared_ptr<TemplateGameSource> MakeTemplateSource() {
  return std::make_shared<GameTemplateSource>();
}

void InstallUiGameSources() {
  TemplateContext::InstallAsTemplateContext();
  // The template self-test checks the entry count against the game data too.
  EntryNumberCase::Register();
  RegisterExpressionCases();
  SettingSumCase::Register();
  ShopTextTestCase::Register();
  RevisionTextCase::Register();
  ControlHint::RegisterPrefabs();
}

}  // namespace riposte::app
