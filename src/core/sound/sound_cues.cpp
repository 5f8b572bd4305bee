/*
 * Maps each cue to a SoundFacade call with a fixed clip name, pitch 1 and no looping. Some cues
 * take their volume from the caller, the others fix it here. The handle that the facade returns is
 * dropped, so a cue whose clip cannot be loaded stays silent and the caller is not told.
 */
#include "core/sound/sound_cues.h"

#include <string>

#include "core/sound/sound_facade.h"
#include "foundation/random/random_utils.h"

namespace riposte {

const std::array<const char*, 19>& SoundCues::Names() {
  // The size is written out here and in the header. Raising it without adding a name would leave a
  // null pointer at the end.
  static const std::array<const char*, 19> names = {
      kWarmUp, kClick,  kSelect, kPopup,      kOption,   kNotification, kRaidCard, kCoins,  kPurchase,
      kSparkle, kReply, kFightStart, kNavigate, kHelper, kWindow,       kRaidHit,  kRaidEnd, kPrizeRoll,
      kPrizeWin};
  return names;
}

// Volume 0 still takes the full play path, so the clip is loaded and an effect handle is used
// without anything being heard.
void SoundCues::PlayMuted() { SoundFacade::PlayOnce(kWarmUp, 0.0f, 1.0f); }
void SoundCues::PlayClick(float volume) { SoundFacade::PlayOnce(kClick, volume, 1.0f); }
void SoundCues::Play2(float volume) { SoundFacade::PlayOnce(kSelect, volume, 1.0f); }
void SoundCues::Play5(float volume) { SoundFacade::PlayOnce(kPopup, volume, 1.0f); }
void SoundCues::PlayHalfVolume() { SoundFacade::PlayOnce(kOption, 0.5f, 1.0f); }
void SoundCues::PlayNotification() { SoundFacade::PlayOnce(kNotification, 0.35f, 1.0f); }
void SoundCues::PlayRaidCard() { SoundFacade::PlayOnce(kRaidCard, 1.0f, 1.0f); }
void SoundCues::PlayCoins() { SoundFacade::Play(kCoins, false, 1.0f, 1.0f); }
void SoundCues::PlayPurchase() { SoundFacade::Play(kPurchase, false, 1.0f, 1.0f); }
void SoundCues::Play6() { SoundFacade::Play(kSparkle, false, 1.0f, 1.0f); }
void SoundCues::Play7() { SoundFacade::Play(kReply, false, 1.0f, 1.0f); }
void SoundCues::Play8() { SoundFacade::Play(kFightStart, false, 1.0f, 1.0f); }
void SoundCues::Play9() { SoundFacade::Play(kNavigate, false, 1.0f, 1.0f); }
void SoundCues::PlayCue11() { SoundFacade::Play(kHelper, false, 1.0f, 1.0f); }
void SoundCues::PlayCue12() { SoundFacade::Play(kWindow, false, 1.0f, 1.0f); }
void SoundCues::PlayPrizeRoll() { SoundFacade::Play(kPrizeRoll, false, 1.0f, 1.0f); }
void SoundCues::PlayPrizeWin() { SoundFacade::Play(kPrizeWin, false, 1.0f, 1.0f); }
void SoundCues::PlayRaidCue1() { SoundFacade::Play(kRaidHit, false, 1.0f, 1.0f); }
void SoundCues::PlayRaidCue2() { SoundFacade::Play(kRaidEnd, false, 1.0f, 1.0f); }
void SoundCues::PlayRandomVariant() {
  // The draw is shifted from 0..3 to 1..4: a draw of 2 plays "clan_3".
  SoundFacade::Play(kVariantBase + std::to_string(RandomUtils::Next(4) + 1), false, 1.0f, 1.0f);
}

}  // namespace riposte
