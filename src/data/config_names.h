#pragma once
// Names of the configuration documents of the built-in data set: file names, and the element
// and attribute names that the loaders, the writers and the files in assets/data/ agree on.
// One namespace per document family.
#include "base/file_paths.h"
#include "data/xml_names.h"

namespace riposte::names {

// Shared by every configuration document (the first two by every data file).
inline constexpr const char* ValueAttribute = XmlNames::kValueAttribute;
inline constexpr const char* IdAttribute = XmlNames::kIdAttribute;
inline constexpr char StatAttribute[] = "stat";
inline constexpr char LimitAttribute[] = "limit";
inline constexpr char NamesAttribute[] = "names";

// The built-in version file, the stored version documents and their template.
namespace version {
inline constexpr char VersionFileName[] = "version.xml";
inline constexpr char VersionTemplateFileName[] = "version_template.xml";
inline constexpr char StoredVersionFileName[] = "data_version.xml";
inline constexpr char StoredVersionAltFileName[] = "data_version_copy.xml";
// The refreshed copy replaces the stored one.
inline constexpr const char* RefreshedVersionFileName = StoredVersionFileName;
inline constexpr char VersionSectionElement[] = "versions";
inline constexpr char VersionRootElement[] = "version";
// Also the version attribute of the service settings.
inline constexpr char VersionTag[] = "dataVersion";
inline constexpr char ContentVersionElement[] = "contentVersion";
}  // namespace version

// The six documents of the master entry. The master configuration document also holds the
// switch section of the platform settings.
namespace master {
inline constexpr char MasterFileName[] = "master.xml";
inline constexpr char ConstantsFileName[] = "constants.xml";
inline constexpr char ThirdFileName[] = "bodies.xml";
inline constexpr char FourthFileName[] = "tables.xml";
inline constexpr char FifthFileName[] = "counters.xml";

inline constexpr char RootElement[] = "config";
inline constexpr char FourthRootElement[] = "tables";
inline constexpr char FifthRootElement[] = "counters";
inline constexpr char ItemListElement[] = "items";
inline constexpr char FightTableElement[] = "fightTable";
inline constexpr char PairTableElement[] = "pairTable";
inline constexpr char StatStepsElement[] = "statSteps";
inline constexpr char StatBaseElement[] = "statBase";
inline constexpr char ShopListElement[] = "shopLists";
inline constexpr char RecordSetElement[] = "recordSet";
inline constexpr char UnitListElement[] = "units";

// Master configuration, in reading order.
inline constexpr char RecordDefaultsElement[] = "recordDefaults";
inline constexpr char LoadoutSettingsElement[] = "loadouts";
inline constexpr char FadeListElement[] = "fadeLists";
inline constexpr char SlowMotionElement[] = "slowMotion";
inline constexpr char DurationAttribute[] = "duration";
inline constexpr char FighterStatAElement[] = "fighterStatA";
inline constexpr char StatNameAttribute[] = "statName";
inline constexpr char RulesTextAElement[] = "rulesTextA";
inline constexpr char RulesTextBElement[] = "rulesTextB";
inline constexpr char RulesTextBAttribute[] = "text";
inline constexpr char NameListElement[] = "nameList";
inline constexpr char DefaultTextElement[] = "defaultText";
inline constexpr char RulesRecordElement[] = "rulesRecord";
inline constexpr char FightTextElement[] = "fightText";
inline constexpr char OfferFactorElement[] = "offerFactor";
inline constexpr char LimitsAElement[] = "limitsA";
inline constexpr char CountAttribute[] = "count";
inline constexpr char LimitsBElement[] = "limitsB";
inline constexpr char LimitsCElement[] = "limitsC";
inline constexpr char FightParamsElement[] = "fightParams";
inline constexpr char FightThresholdElement[] = "fightThreshold";
inline constexpr char ThresholdAttribute[] = "threshold";
inline constexpr char DamageLevelElement[] = "damageLevel";
inline constexpr char ExponentAttribute[] = "exponent";
inline constexpr char CapAttribute[] = "cap";
inline constexpr char BlockTableElement[] = "blockTable";
inline constexpr char CriticalElement[] = "critical";
inline constexpr char CriticalTableElement[] = "table";
inline constexpr char FighterStatBElement[] = "fighterStatB";
inline constexpr char LevelScaleElement[] = "levelScale";
// The stat bonuses every fighter gets: per level (times the fighter's level) and flat.
// The experience each level needs to reach the next, in level order from level 1.
inline constexpr char ExperienceLevelsElement[] = "experienceLevels";
inline constexpr char ExperienceLevelElement[] = "level";
inline constexpr char ExperienceAttribute[] = "experience";
inline constexpr char SetupFactorElement[] = "setupFactor";
inline constexpr char OptionalStatElement[] = "optionalStat";
inline constexpr char RegenElement[] = "regen";
inline constexpr char RegenCapAttribute[] = "cap";
inline constexpr char RegenIntervalAttribute[] = "interval";
inline constexpr char SpareFloatElement[] = "spareFloat";
inline constexpr char ReminderElement[] = "reminder";
inline constexpr char FactorTableElement[] = "factors";
inline constexpr char TagListElement[] = "tags";
inline constexpr char ComboElement[] = "combo";
inline constexpr char HudTableElement[] = "hudTable";
inline constexpr char RulesAElement[] = "intList";
inline constexpr char KnockdownElement[] = "knockdown";
inline constexpr char RulesBElement[] = "fightCamera";
inline constexpr char RulesCElement[] = "textPairs";
inline constexpr char RulesDElement[] = "namedTexts";
inline constexpr char RulesEElement[] = "namedFloats";
inline constexpr char RulesFElement[] = "counterDefs";
inline constexpr char LookupTablesElement[] = "lookupTables";
inline constexpr char RulesHElement[] = "defaultItems";
inline constexpr char RulesIElement[] = "trackedCounters";
inline constexpr char PassiveHealthElement[] = "passiveHealth";
inline constexpr char LifeStealElement[] = "lifeSteal";
inline constexpr char ProfileIntervalElement[] = "profileInterval";
inline constexpr char ModuleGroupElement[] = "modules";
inline constexpr char ModuleAElement[] = "profileModule";
inline constexpr char FloatSettingsElement[] = "floats";
inline constexpr char ModuleBElement[] = "stepModule";
inline constexpr char ListViewStyleElement[] = "listView";
inline constexpr char ModuleDElement[] = "listLayout";
inline constexpr char ModuleEElement[] = "curves";
inline constexpr char RulesJElement[] = "statLines";
inline constexpr char DebugFlagElement[] = "debugFlag";
inline constexpr char FlagBElement[] = "flagB";
inline constexpr char IntSettingElement[] = "intSetting";
inline constexpr char LevelEntriesElement[] = "levelEntries";
inline constexpr char GroupListElement[] = "groups";
inline constexpr char TripleElement[] = "triple";
inline constexpr char RulesKElement[] = "intPairs";
inline constexpr char LimitUElement[] = "limitU";
inline constexpr char CountUElement[] = "countU";
inline constexpr char StepSettingsElement[] = "steps";

// The quality level names of the level entries, levels 1 to 3.
inline constexpr char QualityLevel1[] = "low";
inline constexpr char QualityLevel2[] = "medium";
inline constexpr char QualityLevel3[] = "high";
// The level texts of the level setting, ranks 0 to 2 (the device table names its highest one;
// the level entries list those they apply under).
inline constexpr char LevelText0[] = "low";
inline constexpr char LevelText1[] = "medium";
inline constexpr char LevelText2[] = "high";

inline constexpr char RulesTextADefault[] = "rules";
inline constexpr char DefaultTextDefault[] = "default";
inline constexpr char FightTextDefault[] = "fight";

// The list view style section: its four children, in order.
inline constexpr char ListViewCountElement[] = "count";
inline constexpr char ListViewPairAElement[] = "pairA";
inline constexpr char ListViewPairBElement[] = "pairB";
inline constexpr char ListViewDurationElement[] = "duration";

// The switch section of the platform settings.
inline constexpr char SwitchElement[] = "switches";
inline constexpr char SwitchNewsParameterElement[] = "newsParameter";
inline constexpr char SwitchLocalContentElement[] = "localContent";
inline constexpr char SwitchVerboseConstantsElement[] = "verboseConstants";
inline constexpr char SwitchViewElement[] = "view";
inline constexpr char SwitchMemoryElement[] = "memory";
// Kind B switches: one child each, read in this order (bools from SwitchOnAttribute, numbers
// from SwitchValueAttribute).
inline constexpr char SwitchOnAttribute[] = "on";
inline constexpr char SwitchValueAttribute[] = "value";
inline constexpr char SwitchSecondElement[] = "spareA";
inline constexpr char SwitchIntroVideoElement[] = "introVideo";
inline constexpr char SwitchHudIndicatorElement[] = "hudIndicator";
inline constexpr char SwitchFifthElement[] = "spareB";
inline constexpr char SwitchOpponentAutoElement[] = "opponentAuto";
inline constexpr char SwitchSeventhElement[] = "spareC";
inline constexpr char SwitchEighthElement[] = "spareD";
inline constexpr char SwitchNinthElement[] = "spareE";
inline constexpr char SwitchHudAngleElement[] = "hudAngle";
inline constexpr char SwitchHudFactorElement[] = "hudFactor";
inline constexpr char SwitchHudScaleElement[] = "hudScale";
inline constexpr char SwitchFightReportElement[] = "fightReport";
inline constexpr char SwitchNotificationsElement[] = "notifications";
inline constexpr char SwitchToastElement[] = "toast";
inline constexpr char SwitchShopDurationElement[] = "shopDuration";
inline constexpr char SwitchTwentyFifthElement[] = "spareF";
inline constexpr char SwitchFightExtrasElement[] = "fightExtras";
inline constexpr char SwitchSettingsTimeoutElement[] = "settingsTimeout";
inline constexpr char SwitchSettingsRetryElement[] = "settingsRetry";
inline constexpr char SwitchSignInWaitElement[] = "signInWait";
inline constexpr char SwitchAnalyticsFirstElement[] = "analyticsFirst";
inline constexpr char SwitchPackBusyElement[] = "packBusy";
inline constexpr char SwitchAnalyticsSecondElement[] = "analyticsSecond";
inline constexpr char SwitchTenthElement[] = "spareG";
inline constexpr char SwitchRaidLobbyElement[] = "raidLobby";
inline constexpr char SwitchItemFlagsElement[] = "itemFlags";
// Without the gate child the load ends after the item flags; the hub child follows it.
inline constexpr char SwitchGateElement[] = "gate";
inline constexpr char SwitchHubElement[] = "hub";
inline constexpr char ViewRangeAAttribute[] = "rangeA";
inline constexpr char ViewRangeBAttribute[] = "rangeB";
inline constexpr char ViewScreenRangeAttribute[] = "screen";
inline constexpr char AndroidAttribute[] = "android";
inline constexpr char IosAttribute[] = "ios";
inline constexpr char OtherPlatformAttribute[] = "other";
inline constexpr char DefaultAttribute[] = "default";

// The children and attributes of the sections read by the content definitions.
namespace sections {
// Grades: three factor attributes on the section, one child per grade.
inline constexpr char GradeFactorAAttribute[] = "factorA";
inline constexpr char GradeFactorBAttribute[] = "factorB";
inline constexpr char GradeFactorCAttribute[] = "factorC";
inline constexpr char GradeFactorAttribute[] = "factor";
inline constexpr char GradeIconAttribute[] = "icon";
inline constexpr char GradeTextAttribute[] = "text";
// Body tuning, in reading order.
inline constexpr char BodyFactorElement[] = "bodyFactor";
inline constexpr char FallRateElement[] = "fallRate";
inline constexpr char BodyCountElement[] = "bodyCount";
// List layout, in reading order: three vectors, a pair, a first attribute, five values.
inline constexpr const char* ListVectorElements[3] = {"offsetA", "offsetB", "offsetC"};
inline constexpr char ListPairElement[] = "range";
inline constexpr char ListSingleElement[] = "spacing";
inline constexpr const char* ListValueElements[5] = {"valueA", "valueB", "valueC", "valueD",
                                                     "valueE"};
// Critical tuning: the base chance on the section, and two scaled values.
inline constexpr char CriticalChanceAttribute[] = "chance";
inline constexpr char CriticalFirstElement[] = "chanceScale";
inline constexpr char CriticalSecondElement[] = "damageScale";
// Level value tables and the level range list (read after the last step, each optional).
inline constexpr char LevelTablesElement[] = "levelTables";
inline constexpr char LevelRangesElement[] = "levelRanges";
inline constexpr char LevelTableElement[] = "table";
// The controller vibration presets.
inline constexpr char VibrationElement[] = "vibration";
inline constexpr char LevelRangeElement[] = "range";
// Tier values: six single values, then the tier list of six.
inline constexpr char TierValuesElement[] = "tierValues";
inline constexpr const char* TierSingleElements[6] = {"valueA", "valueB", "valueC",
                                                      "valueD", "valueE", "valueF"};
inline constexpr char TierListElement[] = "tiers";
inline constexpr const char* TierElements[6] = {"tier1", "tier2", "tier3", "tier4", "tier5", "tier6"};
// Presentation tuning: groups A (swing), B (panel timing), C (optional), D (highlight).
inline constexpr char PresentAElement[] = "swing";
inline constexpr char PresentA1Element[] = "amplitude";
inline constexpr char PresentA2Element[] = "speed";
inline constexpr char PresentBElement[] = "panel";
inline constexpr char PresentB1Element[] = "swap";
inline constexpr char PresentB2Element[] = "fade";
inline constexpr char PresentB3Element[] = "firstView";
inline constexpr char PresentCElement[] = "spare";
inline constexpr char PresentDElement[] = "highlight";
inline constexpr char PresentC1Element[] = "threshold";
inline constexpr char PresentC2Element[] = "steps";
inline constexpr char PresentC3Element[] = "hold";
inline constexpr char PresentC4Element[] = "extra";
inline constexpr char PresentD4Element[] = "entries";
// Named count table: names, ranges and the value child; the pair list.
inline constexpr char CountTableElement[] = "countTable";
inline constexpr char CountNamesElement[] = "names";
inline constexpr char CountRangesElement[] = "ranges";
inline constexpr char CountValueElement[] = "setting";
inline constexpr char PairFirstAttribute[] = "first";
inline constexpr char PairSecondAttribute[] = "second";
// Knockdown tuning, in reading order.
inline constexpr char StaggerThresholdElement[] = "staggerThreshold";
inline constexpr char StaggerDecayElement[] = "staggerDecay";
inline constexpr char CollapseDelayElement[] = "collapseDelay";
inline constexpr char TicksAttribute[] = "ticks";
inline constexpr char CollapseItemElement[] = "collapseItem";
inline constexpr char CollapseStatElement[] = "collapseStat";
inline constexpr char CriticalRollElement[] = "criticalRoll";
inline constexpr char HeadRollElement[] = "headRoll";
inline constexpr char FactorAttribute[] = "factor";
inline constexpr char CollapseImpulseElement[] = "collapseImpulse";
// Counters: one child per counter.
inline constexpr char CounterMaxAttribute[] = "max";
inline constexpr char CounterDisplayAttribute[] = "display";
inline constexpr char CounterTextAttribute[] = "text";
// Debug switches (the first attribute of each element is its switch).
inline constexpr char DebugSwitchesElement[] = "debugSwitches";
inline constexpr char DebugAElement[] = "stages";
inline constexpr char DebugA1Element[] = "stageDetails";
inline constexpr char DebugBElement[] = "fights";
inline constexpr char DebugB1Element[] = "fightRules";
inline constexpr char DebugB2Element[] = "fightHits";
inline constexpr char DebugCElement[] = "store";
inline constexpr char DebugDElement[] = "network";
inline constexpr char DebugEElement[] = "windows";
// Fight camera: two focus texts and three values, read a, c, b.
inline constexpr char CameraTextAAttribute[] = "first";
inline constexpr char CameraTextBAttribute[] = "second";
inline constexpr char CameraTextADefault[] = "hips";
inline constexpr char CameraTextBDefault[] = "head";
inline constexpr char CameraValueAAttribute[] = "a";
inline constexpr char CameraValueCAttribute[] = "c";
inline constexpr char CameraValueBAttribute[] = "b";
// Window motion: child A (duration, start and end), child B (three values).
inline constexpr char WindowMotionElement[] = "windowMotion";
inline constexpr char AchievementTracksElement[] = "achievementTracks";
inline constexpr char FightFactorsElement[] = "fightFactors";
inline constexpr char ValueMatchRulesElement[] = "valueMatchRules";
inline constexpr char UiTimingsElement[] = "uiTimings";
inline constexpr char LinksElement[] = "links";
inline constexpr char OfferLinksElement[] = "offerLinks";
inline constexpr char TutorialSettingsElement[] = "tutorial";
inline constexpr char ReactionSettingsElement[] = "reactions";
inline constexpr char TierTableElement[] = "tierTable";
inline constexpr char HubSettingsElement[] = "hubSettings";
inline constexpr char StyleSettingsElement[] = "style";
inline constexpr char PreFightSettingsElement[] = "preFightPanels";
inline constexpr char PreFightGradesElement[] = "preFightGrades";
inline constexpr char CollectionUiElement[] = "collectionUi";
// The server's currencies as the currency cards show them, and the amounts an offline player
// state starts with.
inline constexpr char OnlineCurrenciesElement[] = "onlineCurrencies";
inline constexpr char OnlineCurrencyElement[] = "currency";
inline constexpr char OnlineCurrencyNameAttribute[] = "name";
inline constexpr char OnlineCurrencySpriteAttribute[] = "sprite";
inline constexpr char OnlineCurrencyAliasAttribute[] = "alias";
inline constexpr char OnlineCurrencyAmountAttribute[] = "sample";
inline constexpr char CollectionMovesElement[] = "collectionMoves";
inline constexpr char ListScreenLayoutElement[] = "listScreenLayout";
inline constexpr char ShowcaseOffersElement[] = "showcaseOffers";
inline constexpr char WindowOpenElement[] = "open";
inline constexpr char WindowExtraElement[] = "extra";
inline constexpr char WindowDurationAttribute[] = "duration";
inline constexpr char WindowStartXAttribute[] = "startX";
inline constexpr char WindowStartYAttribute[] = "startY";
inline constexpr char WindowEndXAttribute[] = "endX";
inline constexpr char WindowEndYAttribute[] = "endY";
inline constexpr const char* WindowExtraAttributes[3] = {"a", "b", "c"};
}  // namespace sections

}  // namespace master

// The third configuration document: records of one section that name their bases.
namespace items {
inline constexpr char RecordElement[] = "item";
inline constexpr char BaseListAttribute[] = "bases";
inline constexpr char IndexAttribute[] = "index";
// Every such child of a base is appended; a record holds at most one merged child.
inline constexpr char CopiedChildElement[] = "perk";
inline constexpr char MergedChildElement[] = "stats";
// The expanded document, saved in debug builds for inspection.
inline constexpr char ExpandedDumpFileName[] = "bodies_expanded.xml";
}  // namespace items

// The object registry document: level ranges and recipes.
namespace registry {
inline constexpr char FileName[] = "registry.xml";
inline constexpr char RootElement[] = "registry";
inline constexpr char BaseAttribute[] = "base";
inline constexpr char RangesElement[] = "levels";
inline constexpr char RecipesElement[] = "recipes";
inline constexpr char LevelAttribute[] = "level";
inline constexpr char LowerAttribute[] = "min";
inline constexpr char UpperAttribute[] = "max";
}  // namespace registry

// The constants document (a templated entry list) and the AI constants document.
namespace constants {
inline constexpr char AiConstantsFileName[] = "ai_constants.xml";
// Where GameConstants::ResolveName puts an unqualified name: the data folder.
inline constexpr std::string_view ConstantsFolder = FilePathNames::kDataFolder;

inline constexpr char TemplateRootElement[] = "constants";
inline constexpr char TemplateListElement[] = "entries";
inline constexpr char TemplateEntryElement[] = "entry";
inline constexpr char TemplateListAttribute[] = "templates";
inline constexpr char TemplateSeparator = '|';

inline constexpr char FlagElement[] = "flag";
inline constexpr char FlagAttribute[] = "on";
inline constexpr char AliasListElement[] = "aliases";
inline constexpr char AliasGroupElement[] = "group";
inline constexpr char AliasElement[] = "alias";
inline constexpr char AliasKeyAttribute[] = "key";
inline constexpr char AliasNameAttribute[] = "name";
inline constexpr char NoAliasMarker[] = "-";
inline constexpr char ListGroupElement[] = "lists";
inline constexpr char ListAElement[] = "listA";
inline constexpr char ListBElement[] = "listB";
inline constexpr char ListCElement[] = "listC";
inline constexpr char ListDElement[] = "listD";
inline constexpr char ListEElement[] = "listE";
inline constexpr char ListFElement[] = "listF";
inline constexpr char ListGElement[] = "listG";
inline constexpr char SetAElement[] = "setA";
inline constexpr char SetBElement[] = "setB";
inline constexpr char SetCElement[] = "setC";
inline constexpr char SetDElement[] = "setD";
inline constexpr char SetEElement[] = "setE";
inline constexpr char SetFElement[] = "setF";
inline constexpr char SpecialMoveElement[] = "specialMove";
inline constexpr char DistanceNodeElement[] = "distanceNode";
inline constexpr char StrictGroupElement[] = "checks";
inline constexpr char StrictNamesElement[] = "strictNames";
inline constexpr char VariantElement[] = "variant";
inline constexpr char NameElement[] = "name";
inline constexpr char MoveElement[] = "move";

// AI constants.
inline constexpr char RootElement[] = "ai";
inline constexpr char AiElement[] = "first";
inline constexpr char AiSecondElement[] = "second";
inline constexpr char AiThirdElement[] = "third";
inline constexpr char AiFourthElement[] = "fourth";
inline constexpr char AiStepElement[] = "step";
inline constexpr char StepAttribute[] = "size";
inline constexpr char IntListElement[] = "ints";
inline constexpr char IntListAttribute[] = "values";
inline constexpr char AiListAElement[] = "listA";
inline constexpr char AiListBElement[] = "listB";
inline constexpr char AiListCElement[] = "listC";
inline constexpr char AiListDElement[] = "listD";
inline constexpr char AiListEElement[] = "listE";
inline constexpr char AiListFElement[] = "listF";
}  // namespace constants

}  // namespace riposte::names
