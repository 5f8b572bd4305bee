#pragma once
// The fixed texts of the rules' shortcuts, in one table shared with their tests.
namespace riposte::rules_texts {

// FormatLocalTime: time of day, separator, date.
inline constexpr const char* kLocalTimeSeparator = " ";
// ShowBlockMessage: the message box's title, the permanent text, and the text around the end.
inline constexpr const char* kBlockTitle = "Account blocked";
inline constexpr const char* kPermanentBlock = "Your account is blocked permanently.";
inline constexpr const char* kBlockPrefix = "Your account is blocked until ";
inline constexpr const char* kBlockSuffix = ".";
// RestartGame: the log line before the reason.
inline constexpr const char* kRestartPrefix = "Restarting the game: ";
// ResourceExists: the data folder name ("data/") and the resource name.
inline constexpr const char* kResourcePathFormat = "{0}{1}";
// FormatFightLine: the three texts before the name, the value and the count.
inline constexpr const char* kFightLineStart = "fight ";
inline constexpr const char* kFightLineValue = ": value ";
inline constexpr const char* kFightLineCount = ", count ";
// GetFixedText.
inline constexpr const char* kFixedText = "riposte";
// The script slots FireScreenChangeTrigger fills with the place names.
inline constexpr const char* kPlaceFromSlot = "placeFrom";
inline constexpr const char* kPlaceToSlot = "placeTo";

}  // namespace riposte::rules_texts
