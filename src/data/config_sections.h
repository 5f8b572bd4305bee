#pragma once
// Hand-over of configuration sections to the modules that read them. The configuration loader
// hands every section (present or absent) to the loader registered for its key; the modules
// register their loaders when they are built. Until a module has registered one, the section
// is kept (a copy, or the section in its shared document), which the module reads when it
// takes the key over.
#include <functional>
#include <memory>
#include <type_traits>

#include <pugixml.hpp>

namespace riposte {

// One key per receiving loader, named after it (master configuration in reading order, then
// the other documents of the master entry).
enum class ConfigSection {
  RecordDefaults,    // RecordDefaults.Load
  FighterLoadout,    // FighterLoadout.LoadSettings
  FadeListPanel,     // FadeListPanel.LoadSettings
  NameList,          // GameRules.LoadNameList
  RulesRecord,       // RulesRecord.Load
  FightParams,       // FightParams.Load
  BlockDamageTable,  // RuleTable.Load of the block damage table
  CriticalDamageTable,
  TagList,       // TagList.Load
  HudTable,      // HudTable.Load (GradeTable)
  CriticalRule,  // CriticalRule.Load (CriticalTuning)
  IntList,          // IntListSection.Load
  KnockdownRules,  // KnockdownRules.Load (KnockdownTuning)
  FightCamera,      // FightCameraSection.Load
  TextPairs,        // TextPairTable.Load
  NamedTexts,       // NamedTextSection.Load
  NamedFloats,      // NamedFloat list
  CounterDefs,      // CounterDefList.Load
  DefaultItems,     // RuleState::LoadDefaultItems
  TrackedCounters,  // the rules' tracked counters
  PassiveHealthRule,  // RuleTable.Load
  LifeStealRule,      // RuleTable.Load
  ProfileModuleSettings,  // kept: no reader takes it
  FloatSettings,
  StepModuleSettings,     // kept: no reader takes it
  ListLayout,  // ListLayout.Load
  Curves,      // CurveTable.Load
  StatLines,   // StatLineList.Load
  GroupList,  // GameRules.LoadGroupList
  Triple,     // GameRules.LoadTriple
  IntPairList,  // IntPairListSection.Load
  StepSettings,
  // Read after the last step, each only when present.
  TierValues,     // TierValues.Load
  LevelTables,    // LevelTableSet.Load
  LevelRanges,    // LevelRangeList.Load, right after the tables
  CountTable,     // NamedCountTable.Load
  DebugSwitches,  // DebugSwitches.Load
  WindowMotion,   // WindowMotionSection.Load
  AchievementTracks,  // AchievementTracks.Load, then ResetAll
  FightFactors,       // FightFactorTable.Load
  ValueMatchRules,    // the shop's value match rules
  UiTimings,          // UiTimings.Load
  Links,              // LinksSection.Load
  OfferLinks,         // OfferLinkList.Load
  TutorialSettings,   // TutorialSettings.Load
  ReactionSettings,   // ReactionSettings.Load
  TierTable,          // TierTable.Load
  HubSettings,        // HubSettings.Load
  StyleSettings,      // StyleSettings.Load
  PreFightSettings,   // PreFightPanelSettings.Load
  PreFightGrades,     // PreFightGrades.Load
  CollectionUi,       // CollectionUiSettings.Load
  OnlineCurrencies,   // CurrencyDefinition::LoadSection
  CollectionMoves,    // MoveList.Load
  ListScreenLayout,   // kept for the list-screen layout, built after the shop catalogue
  ShowcaseOffers,     // ShowcaseOffers.Load
  // The other documents of the master entry.
  FightTable,   // second document
  ItemRecords,  // third document: RecordList.LoadItems
  PairTable,    // fourth document
  ItemEntries,  // RecordList.LoadEntries (also ReloadItemEntries)
  StatStepValues,  // the game rules' stat step values (loaded first)
  StatBaseValues,  // the game rules' stat base values
  RecordSet,
  UnitList,
  ShopLists,
  CounterList,  // fifth document
  kCount
};

using SectionLoader = std::function<void(pugi::xml_node section)>;

class ConfigSections {
 public:
  static void Register(ConfigSection key, SectionLoader loader);
  // The registered loader with the section (possibly null); without one the section is kept
  // as a copy and the fallback reader, when given, reads it.
  static void Hand(ConfigSection key, pugi::xml_node section) { Deliver(key, section, nullptr); }
  template <class Fallback>
  static void Hand(ConfigSection key, pugi::xml_node section, Fallback&& fallback) {
    if (Deliver(key, section, nullptr)) return;
    ReadFallback(section, fallback);
  }

  // Hand for the many sections below one element (a document's root element): which document
  // they are of is asked once, for the element. Every section handed must be the element or
  // lie below it.
  class Below {
   public:
    explicit Below(pugi::xml_node ancestor);
    void Hand(ConfigSection key, pugi::xml_node section) const { Deliver(key, section, document_); }
    template <class Fallback>
    void Hand(ConfigSection key, pugi::xml_node section, Fallback&& fallback) const {
      if (Deliver(key, section, document_)) return;
      ReadFallback(section, fallback);
    }

   private:
    const void* document_;
  };
  // The kept copy: null when the section was absent, or before it was handed.
  static pugi::xml_node Kept(ConfigSection key);
  static bool WasHanded(ConfigSection key);
  static void ResetForTests();

  // While one lives, a section kept by Hand holds on to this document and keeps the section in
  // place instead of copying it. For documents nothing changes after they were read.
  class SharedDocumentScope {
   public:
    explicit SharedDocumentScope(std::shared_ptr<const pugi::xml_document> document);
    ~SharedDocumentScope();
    SharedDocumentScope(const SharedDocumentScope&) = delete;
    SharedDocumentScope& operator=(const SharedDocumentScope&) = delete;

   private:
    std::shared_ptr<const pugi::xml_document> previous_;
  };

 private:
  // Hands the section to its loader (true), or keeps it (false). document: the section's
  // document node when known, else null.
  static bool Deliver(ConfigSection key, pugi::xml_node section, const void* document);
  template <class Fallback>
  static void ReadFallback(pugi::xml_node section, Fallback& fallback) {
    // An empty std::function (or a null function pointer) reads nothing.
    if constexpr (std::is_constructible_v<bool, const Fallback&>) {
      if (!fallback) return;
    }
    fallback(section);
  }
};

}  // namespace riposte
