#pragma once
// The daily quests' fixed texts: aliases of the language files, picture names and formats.
namespace riposte::QuestTexts {

// Window 30 and its message box (window 13) for the free renewal.
inline constexpr int kWindowId = 30;
inline constexpr int kTrigger = 42;
inline constexpr const char* kWindowTitle = "daily.title";
inline constexpr const char* kRenewTitle = "daily.renew_title";
inline constexpr const char* kRenewBody = "daily.renew_body";
inline constexpr const char* kRenewButton = "daily.renew";
inline constexpr const char* kDone = "daily.done";
inline constexpr const char* kNext = "daily.next";
// Progress "3/10" and the rating reward "+ 40".
inline constexpr const char* kProgressSeparator = "/";
inline constexpr const char* kRatingPrefix = "+ ";
// The rewards' picture size in percent of their line: 200 for one entry, 160 for more.
inline constexpr const char* kSizeOne = "200";
inline constexpr const char* kSizeMany = "160";
// The forced renewal's caption: the price.
inline constexpr const char* kPriceFormat = "{0}";
inline constexpr const char* kTimeSeparator = ":";
// The new-quests toast.
inline constexpr const char* kToastIcon = "daily_quest";
inline constexpr const char* kToastTextAlias = "daily.toast_text";
inline constexpr const char* kToastCaptionAlias = "daily.toast_caption";
// The box of a renewal whose answer was lost or could not be read.
inline constexpr const char* kNoAnswerTitle = "daily.no_answer_title";
inline constexpr const char* kNoAnswer = "daily.no_answer";
inline constexpr const char* kNoAnswerClose = "online.close";
// The button's pictures: prefix + suffix, in the icon folder; the badge's two pictures.
inline constexpr const char* kIconFolder = "ui/daily/";
inline constexpr const char* kIconPrefix = "daily_button";
inline constexpr const char* kActiveSuffix = "_on";
inline constexpr const char* kInactiveSuffix = "_off";
inline constexpr const char* kPressedActiveSuffix = "_on_pressed";
inline constexpr const char* kPressedInactiveSuffix = "_off_pressed";
inline constexpr const char* kBadgeNarrow = "ui/daily/badge_small";
inline constexpr const char* kBadgeWide = "ui/daily/badge_wide";
// Prefabs built by code.
inline constexpr const char* kWindowPrefab = "ui/windows/daily_quest_window";
inline constexpr const char* kViewPrefab = "ui/daily/daily_quest_view";
inline constexpr const char* kRewardPagePrefab = "ui/raid/result_daily_quests_page";

}  // namespace riposte::QuestTexts
