#pragma once
// The aliases of the online client's texts in the language files.
namespace riposte::online_texts {

// The restart toast: lead, minutes, trail.
inline constexpr const char* kRestartTitle = "online.restart_title";
inline constexpr const char* kRestartLead = "online.restart_lead";
inline constexpr const char* kRestartTrail = "online.restart_trail";
inline constexpr const char* kRestartButton = "online.restart_button";
// Kicks and bans.
inline constexpr const char* kBanTitle = "online.ban_title";
inline constexpr const char* kBanPermanent = "online.ban_permanent";
inline constexpr const char* kBanUntil = "online.ban_until";
inline constexpr const char* kBanUntilEnd = "online.ban_until_end";
inline constexpr const char* kErrorTitle = "online.error_title";
inline constexpr const char* kLoggedInElsewhere = "online.logged_in_elsewhere";
inline constexpr const char* kKickedOther = "online.kicked";
inline constexpr const char* kClose = "online.close";
// The server error boxes by code.
inline constexpr const char* kVersionTitle = "online.version_title";
inline constexpr const char* kVersionText = "online.version_text";
inline constexpr const char* kVersionUpdate = "online.version_update";
// The online content did not load.
inline constexpr const char* kContentFailedTitle = "online.content_failed_title";
inline constexpr const char* kContentFailedText = "online.content_failed_text";
inline constexpr const char* kConnectionLostTitle = "online.connection_lost_title";
inline constexpr const char* kConnectionLostText = "online.connection_lost_text";
inline constexpr const char* kBadNicknameTitle = "online.bad_nickname_title";
inline constexpr const char* kBadNicknameText = "online.bad_nickname_text";
inline constexpr const char* kServerErrorTitle = "online.server_error_title";
inline constexpr const char* kServerErrorText = "online.server_error_text";
// The raid round's damage the server refused.
inline constexpr const char* kDamageTitle = "online.damage_title";
inline constexpr const char* kDamageText = "online.damage_text";
// The connecting overlay and the account choice.
inline constexpr const char* kConnecting = "online.connecting";
inline constexpr const char* kConnectingCancel = "online.connecting_cancel";
inline constexpr const char* kAccountChoice = "online.account_choice";
inline constexpr const char* kAccountChoiceWord = "online.account_choice_word";
// The clan the player was found to have left.
inline constexpr const char* kClanLeft = "online.clan_left";

}  // namespace riposte::online_texts
