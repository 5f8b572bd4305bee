#pragma once
// Element and attribute names of rewards in the definition and map documents, shared by the
// readers, the writers of test documents and the data in assets/.
namespace riposte::reward_names {

// Piece elements, one per kind.
inline constexpr char ItemElement[] = "item";
inline constexpr char MoneyElement[] = "money";
inline constexpr char CurrencyElement[] = "currency";
inline constexpr char CounterElement[] = "counter";
inline constexpr char RandomGroupElement[] = "randomGroup";
// Inside a random group.
inline constexpr char RangeElement[] = "range";
inline constexpr char EntryElement[] = "entry";
// A bundle's weighted choices.
inline constexpr char ChoicesElement[] = "choices";
// The two variant tables of a reward set, and the level entries of a table.
inline constexpr char VariantAElement[] = "variantA";
inline constexpr char VariantBElement[] = "variantB";
inline constexpr char LevelElement[] = "level";

// Bundle attributes; the first amount's attribute is named like the money piece element.
inline constexpr char CodeAttribute[] = "code";
inline constexpr char AmountAttribute[] = "money";
inline constexpr char SecondAmountAttribute[] = "second";
inline constexpr char IntAmountAttribute[] = "count";
inline constexpr char FactorAttribute[] = "factor";
// Piece attributes.
inline constexpr char FlagAttribute[] = "flag";
inline constexpr char HiddenAttribute[] = "hidden";
inline constexpr char IdAttribute[] = "id";
inline constexpr char PieceAmountAttribute[] = "amount";
inline constexpr char PieceLevelAttribute[] = "level";
inline constexpr char LevelIndexAttribute[] = "levelIndex";
inline constexpr char WeightAttribute[] = "weight";
// A level entry's range and a random entry's texts and range.
inline constexpr char MinAttribute[] = "min";
inline constexpr char MaxAttribute[] = "max";
inline constexpr char TextAAttribute[] = "name";
inline constexpr char TextBAttribute[] = "icon";
inline constexpr char TextCAttribute[] = "text";
// A random group's mode words: 0 and 1; any other text keeps 2.
inline constexpr char ModeAttribute[] = "mode";
inline constexpr char ModeWord0[] = "all";
inline constexpr char ModeWord1[] = "one";

// A rolled amount: its element, the table it falls back to and its spread.
inline constexpr char RolledAmountElement[] = "rolledAmount";
inline constexpr char RolledTableAttribute[] = "name";
inline constexpr char RolledBaseAttribute[] = "base";
inline constexpr char RolledSpreadAttribute[] = "spread";
inline constexpr char RolledShapeAttribute[] = "shape";
inline constexpr char RolledScaleAttribute[] = "scale";

}  // namespace riposte::reward_names
