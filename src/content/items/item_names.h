#pragma once
// Fixed texts of the item definition documents: the definitions section, the catalogue's active
// entries and the patch document. Shared with the data files in assets/ and the tests.
namespace riposte::names::items {

// A definition element's attributes.
inline constexpr char IdAttribute[] = "name";
inline constexpr char Text1Attribute[] = "icon";
inline constexpr char Text2Attribute[] = "title";
inline constexpr char Text3Attribute[] = "details";
inline constexpr char Text4Attribute[] = "effect";
inline constexpr char Text5Attribute[] = "tag";
inline constexpr char LevelVariableAttribute[] = "levelVar";
inline constexpr char SetAttribute[] = "set";
inline constexpr char AmountAttribute[] = "amount";
inline constexpr char GroupAttribute[] = "group";
inline constexpr char VariantAttribute[] = "variant";
inline constexpr char LevelOffsetAttribute[] = "levelOffset";
inline constexpr char FlagAttribute[] = "flag";
inline constexpr char TypeAttribute[] = "kind";
inline constexpr char LineageAttribute[] = "lineage";
// The body file a definition names, below the data folder's body files.
inline constexpr char FileAttribute[] = "file";
// The type of a set perk, and the type LoadOver reads as a set perk too.
inline constexpr char SetPerkType[] = "setPerk";
inline constexpr char SecondSetPerkType[] = "set";

// A definition element's children: its variables, its rules, its entry list and entries.
inline constexpr char VariablesElement[] = "vars";
inline constexpr char EffectElement[] = "rule";
inline constexpr char EntryListElement[] = "entries";
inline constexpr char EntryElement[] = "entry";
// The element a derived definition is built in when its base has none.
inline constexpr char DefinitionElement[] = "item";

// Active entries: the variant children and the two override sections (variables, entry list).
inline constexpr char VariantElement[] = "variant";
inline constexpr const char* OverrideSections[2] = {VariablesElement, EntryListElement};

// Value functions of the rules' templates, by index 0 to 15.
inline constexpr const char* FunctionNames[16] = {
    "random", "stat",  "fighter", "counter", "hit",  "contains", "px",    "py",
    "pz",     "range", "eval",    "curve",   "round", "value",   "level", "raid"};
inline constexpr const char* FighterProperties[13] = {
    "health", "stagger", "flagA",  "flagB", "text",   "number", "owner",
    "charges", "meter",  "none",   "numberB", "numberC", "player"};
inline constexpr const char* HitProperties[8] = {"who",      "text",  "blocked", "critical",
                                                 "third",    "tags",  "number",  "damage"};
inline constexpr const char* RoundingModes[4] = {"floor", "ceil", "trunc", "away"};
inline constexpr const char* CounterNames[4] = {"round", "hits", "combo", "time"};
inline constexpr char OpponentWord[] = "opponent";
inline constexpr char SelfWord[] = "self";
inline constexpr char CompareWord[] = "compare";
inline constexpr char LevelWord[] = "player";
inline constexpr char RaidWord[] = "boss";
inline constexpr char Placeholder[] = "?";
inline constexpr char TrueText[] = "1";
inline constexpr char FalseText[] = "0";
inline constexpr char TagSeparator[] = ",";

// A definition marked so is taken away from the player in raid fights, with every definition
// derived from it.
inline constexpr char RaidExcludedAttribute[] = "raidExcluded";

}  // namespace riposte::names::items
