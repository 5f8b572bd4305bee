#pragma once
// Fixed texts of the records kept in the player's save tree: element and attribute names and the
// words they store.
namespace riposte::names::saved {

inline constexpr char NameAttribute[] = "name";
inline constexpr char ValueAttribute[] = "value";

// Stage snapshot: two attributes of its own element and six children.
inline constexpr char SnapshotRootAAttribute[] = "step";
inline constexpr char SnapshotRootBAttribute[] = "mode";
inline constexpr const char* SnapshotTextElements[3] = {"definition", "text", "secondText"};
inline constexpr const char* SnapshotNumberElements[2] = {"numberA", "numberB"};
inline constexpr char SnapshotAmountElement[] = "amount";

// Profile entries.
inline constexpr char TimerElement[] = "timer";
inline constexpr char DoneAttribute[] = "done";
inline constexpr char TrueWord[] = "true";
inline constexpr char FalseWord[] = "false";
inline constexpr char OneText[] = "1";
inline constexpr char ZeroText[] = "0";

// Running quest stages.
inline constexpr char StageIdAttribute[] = "id";
inline constexpr char StageFileAttribute[] = "stage";
inline constexpr char StageDataAttribute[] = "data";
inline constexpr char StepStateElement[] = "stepState";
inline constexpr char DefaultStageName[] = "stages/main.xml";
inline constexpr char NoneWord[] = "none";

}  // namespace riposte::names::saved
