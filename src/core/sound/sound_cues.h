/*
 * Holds the clip names as constants beside the static calls that play them, so callers need
 * neither the names nor the facade's handles.
 */
#pragma once
// One operation per named sound of the game. The names are files of the effects folder.
#include <array>

namespace riposte {

// Has no state of its own; volume groups, mute and loaded clips belong to SoundFacade.
class SoundCues {
 public:
  // Names carry no folder or extension, as the facade adds them: "click" becomes
  // "sounds/effects/click.wav" with the default settings when resources are not used.
  static constexpr const char* kWarmUp = "warmup";
  static constexpr const char* kClick = "click";
  static constexpr const char* kSelect = "select";
  static constexpr const char* kPopup = "popup";
  static constexpr const char* kOption = "option";
  static constexpr const char* kNotification = "notification";
  static constexpr const char* kRaidCard = "raid_card";
  static constexpr const char* kCoins = "coins";
  static constexpr const char* kPurchase = "purchase";
  static constexpr const char* kSparkle = "sparkle";
  static constexpr const char* kReply = "reply";
  static constexpr const char* kFightStart = "fight_start";
  static constexpr const char* kNavigate = "navigate";
  static constexpr const char* kHelper = "helper";
  static constexpr const char* kWindow = "window";
  static constexpr const char* kRaidHit = "raid_hit";
  static constexpr const char* kRaidEnd = "raid_end";
  static constexpr const char* kPrizeRoll = "prize_roll";
  static constexpr const char* kPrizeWin = "prize_win";
  // Followed by 1 to 4.
  static constexpr const char* kVariantBase = "clan_";

  // Every fixed cue name (the variants are the base with 1 to 4).
  static const std::array<const char*, 19>& Names();

  // Runs as the last step of SoundFacade::Initialize.
  static void PlayMuted();
  static void PlayClick(float volume);
  // These three are plain aliases, so a change to PlayClick reaches them too.
  static void Play1(float volume) { PlayClick(volume); }
  static void PlayButton(float volume) { PlayClick(volume); }
  static void PlayUi(float volume) { PlayClick(volume); }
  static void Play2(float volume);
  static void Play5(float volume);
  static void PlayHalfVolume();
  // Fixed at volume 0.35, quieter than the other audible cues with a fixed volume.
  static void PlayNotification();
  static void PlayRaidCard();
  static void PlayCoins();
  static void PlayPurchase();
  static void Play6();
  static void Play7();
  static void Play8();
  static void Play9();
  static void PlayCue11();
  static void PlayCue12();
  static void PlayRaidCue1();
  static void PlayRaidCue2();
  // Plays one of the numbered clips, which Names() does not list.
  static void PlayRandomVariant();
  // The prize roll's spin and win.
  static void PlayPrizeRoll();
  static void PlayPrizeWin();
};

}  // namespace riposte
