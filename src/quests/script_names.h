#pragma once
// The names of the script files: step element names (121, two each for kinds 6, 53 and 104),
// trigger element names (61, two for kind 54), the resume-screen words of `steps` and the gate
// members. The sample scripts in assets/data use these same names.
#include <string_view>

namespace riposte::script_names {

// Kind 1 to 118, or 0 for a name that is not a step name.
int StepKind(std::string_view elementName);
// The first element name of a kind, or empty.
std::string_view StepName(int kind);
int StepNameCount();

// Step attribute names, each shared by every kind that reads it.
inline constexpr const char* kPath = "path";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kAngle = "angle";
inline constexpr const char* kValue = "value";
inline constexpr const char* kName = "name";
inline constexpr const char* kText = "text";
inline constexpr const char* kText2 = "text2";
inline constexpr const char* kOffsetX = "offsetX";
inline constexpr const char* kOffsetY = "offsetY";
inline constexpr const char* kRotation = "rotation";
inline constexpr const char* kShowPointer = "showPointer";
inline constexpr const char* kHighlight = "highlight";
inline constexpr const char* kBlockActions = "blockActions";
inline constexpr const char* kAction = "action";
inline constexpr const char* kItemId = "itemId";
inline constexpr const char* kPart = "part";
inline constexpr const char* kActive = "active";
inline constexpr const char* kAnimate = "animate";
inline constexpr const char* kState = "state";
inline constexpr const char* kEntryValue = "entryValue";
inline constexpr const char* kType = "type";
inline constexpr const char* kKey = "key";
inline constexpr const char* kCount = "count";
inline constexpr const char* kField = "field";
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kScreen = "screen";
inline constexpr const char* kFireTriggers = "fireTriggers";
inline constexpr const char* kForce = "force";
inline constexpr const char* kProduct = "product";
inline constexpr const char* kSecond = "second";
inline constexpr const char* kThird = "third";
inline constexpr const char* kFourth = "fourth";
inline constexpr const char* kFifth = "fifth";
inline constexpr const char* kId = "id";
inline constexpr const char* kStatus = "status";
inline constexpr const char* kFile = "file";
inline constexpr const char* kUrl = "url";
// Nested step lists.
inline constexpr const char* kOnSuccess = "onSuccess";
inline constexpr const char* kOnFailure = "onFailure";
inline constexpr const char* kConditions = "conditions";
inline constexpr const char* kThen = "then";
inline constexpr const char* kElse = "else";
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";

// Kind 1 to 60, or 0.
int TriggerKind(std::string_view elementName);
std::string_view TriggerName(int kind);
int TriggerNameCount();

// The `screen` words: 5, 2, 4; a missing attribute counts as the word of 4; anything else -1.
inline constexpr std::string_view kScreenFight = "fight";
inline constexpr std::string_view kScreenHub = "hub";
inline constexpr std::string_view kScreenMap = "map";
int ResumeScreen(const char* word);

// The gate members (0, 1, 2), by name ignoring case; empty or unknown gives 1.
int ParseGate(std::string_view text);

}  // namespace riposte::script_names
