#pragma once
// Element and attribute names of the configuration holders and their records; the data set in
// assets/ is written with these.
namespace riposte::names::sections {

// Shared attribute roles.
inline constexpr char KeyAttribute[] = "name";
inline constexpr char ValueAttribute[] = "value";
inline constexpr char TextAttribute[] = "text";
inline constexpr char SavedNameAttribute[] = "name";
inline constexpr char EntryElement[] = "entry";

// Counter definitions: the two kind texts (anything else is kind 0).
inline constexpr char CounterIdAttribute[] = "name";
inline constexpr char CounterTitleAttribute[] = "display";
inline constexpr char CounterKindAttribute[] = "kind";
inline constexpr char CounterKindOne[] = "1";
inline constexpr char CounterKindTwo[] = "2";
// The counter's value, flag and type (2 with the raid switch; else 0 for the first mode text, 1
// for the second, 3 for any other or none).
inline constexpr char CounterValueAttribute[] = "value";
inline constexpr char CounterFlagAttribute[] = "flag";
inline constexpr char CounterRaidAttribute[] = "raid";
inline constexpr char CounterModeAttribute[] = "mode";
inline constexpr char CounterModeFirst[] = "true";
inline constexpr char CounterModeSecond[] = "false";

// The three-text section: three fixed children with a key attribute, a number child, the
// names under a fixed path.
inline constexpr char NamedTextFirst[] = "first";
inline constexpr char NamedTextSecond[] = "second";
inline constexpr char NamedTextThird[] = "third";
inline constexpr char NamedTextNumber[] = "number";
inline constexpr char NamedTextList[] = "names";
inline constexpr char NamedTextDefaultFirst[] = "default";
inline constexpr char NamedTextDefaultSecond[] = "default";
inline constexpr char NamedTextDefaultThird[] = "default";

// A single named float.
inline constexpr char NamedFloatNameAttribute[] = "name";
inline constexpr char NamedFloatValueAttribute[] = "value";
inline constexpr char NamedFloatDefaultName[] = "factor";

// Stat lines.
inline constexpr char StatLineFirstAttribute[] = "base";
inline constexpr char StatLineSecondAttribute[] = "cap";
inline constexpr const char* StatLineFactorAttributes[4] = {"a", "b", "c", "d"};

// Curves.
inline constexpr char CurveIdAttribute[] = "name";
inline constexpr char CurveBaseAttribute[] = "base";
inline constexpr char CurveCoefficientAttribute[] = "coefficient";
inline constexpr char CurveThresholdAttribute[] = "threshold";
inline constexpr char CurveSideAttribute[] = "side";
inline constexpr char CurveSideFirst[] = "attack";
inline constexpr char CurveSideSecond[] = "defence";

// Product references.
inline constexpr char ProductIdAttribute[] = "id";
inline constexpr const char* ProductFloatAttributes[5] = {"a", "b", "c", "d", "e"};

// Icon records: a name, an icon and a style word (the first word is mode 1, the second 2,
// anything else 0).
inline constexpr char IconNameAttribute[] = "name";
inline constexpr char IconIconAttribute[] = "icon";
inline constexpr char IconStyleAttribute[] = "style";
inline constexpr char IconStyleFirst[] = "large";
inline constexpr char IconStyleSecond[] = "small";

// A named entry with a number, an icon and a caption.
inline constexpr char NamedIconNameAttribute[] = "name";
inline constexpr char NamedIconNumberAttribute[] = "number";
inline constexpr char NamedIconIconAttribute[] = "icon";
inline constexpr char NamedIconCaptionAttribute[] = "text";

// An id with an int value.
inline constexpr char IdValueIdAttribute[] = "name";
inline constexpr char IdValueValueAttribute[] = "value";

}  // namespace riposte::names::sections
