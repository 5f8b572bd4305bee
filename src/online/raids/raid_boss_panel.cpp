/*
 * Runs the boss side of a raid battle: picture and name, health bar, countdown, cool-down, buttons
 * and final result. Init has to come first, since it clears the state, hooks up the buttons and
 * registers for the hub's tick. After that SetBoss, SetTimeLeft and SetCoolDownEnd bring in new
 * values, Update redraws the time and the shake every frame, and the tick counts towards the next
 * shake and redraws the cool-down. Whether the battle is won or over is asked of the raid client's
 * battle anew, and an ended battle leads to ShowResult. The bar, blink, pulse and shake tweens
 * call back into this object, so OnDestroy kills them.
 */
#include "online/raids/raid_boss_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/services/game_content.h"
#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "fight/fighter/cheat_switches.h"
#include "fight/runtime/raid_fight_setup.h"
#include "fight_view/intro_views.h"
#include "data/content_service.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "online/quests/daily_quest_button.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/tween/tween.h"
#include "rules/game_rules.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"

namespace riposte {
namespace {

namespace bn = raid_boss_names;
using engine::tween::DOTween;

// Minutes and seconds below an hour; hours from an hour on, days from a day on.
std::string Duration(std::int64_t ms) {
  // A negative time counts as zero and part seconds are dropped: 59,999 ms gives 59 seconds. The
  // hour test uses the milliseconds, so 3,600,000 ms is the first value that shows hours.
  const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
  return Localization::FormatDuration(seconds, true, true, ms > 3599999, ms > 86399999, ":", true, true, true, false,
                                      "", "", "", "");
}

// A part that is not wired up is skipped. SetActive is called on a real change only, which matters
// because RefreshTime goes through here several times a frame.
void RaidBossPanelShow(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object && object->activeSelf() != show) object->SetActive(show);
}

template <class T>
void ShowPart(const engine::Ref<T>& part, bool show) {
  if (part) RaidBossPanelShow(part->gameObject(), show);
}

// Takes the field by reference and empties it, so Runs answers false straight away and the next
// refresh may start a new tween.
void Kill(std::shared_ptr<engine::tween::Tween>& tween) {
  if (tween) tween->Kill();
  tween.reset();
}

bool Runs(const std::shared_ptr<engine::tween::Tween>& tween) { return tween && tween->IsActive(); }

// Stricter than FightControlsShown: the button must be visible through all its parents, enabled
// and unlocked. OnSecond invokes onClick directly, so these conditions have to be tested by hand.
bool Clickable(const engine::Ref<engine::Button>& button) {
  return button && button->gameObject()->activeInHierarchy() && button->enabled() && button->interactable();
}

// Won for the player: the server gave him his place's reward.
bool Rewarded(const protocol::RaidBattleInfo* battle) {
  // No battle means no reward, so a battle the client has dropped ends with the lost result, not
  // the won one.
  if (!battle) return false;
  const auto own = RaidClient::FindOwnPlayer(battle->get_players());
  return own && own->get_reward();
}

}  // namespace

RaidBossPanel::RaidBossPanel() {
  FightPressed.Add(this, [](RaidBossPanel*) {});
  ExitPressed.Add(this, [](RaidBossPanel*) {});
}

// ---- worked numbers ----

std::optional<float> RaidBossPanel::ShakeInterval(int inRound, int players) {
  // One player alone fights nobody's boss but his own: no shake, and no division by zero.
  if (inRound < 1 || players < 2) return std::nullopt;
  // The interval runs from 10 down to 2, in ticks of OnSecond. With 5 players and 1 in the round
  // the share is 8 * 1 / 4 = 2, so the boss shakes every 8 ticks; with 4 in the round the share is
  // 8 and the interval 2. The lower bound holds when all 5 are in.
  const float share = 8.0f * static_cast<float>(inRound) / static_cast<float>(players - 1);
  return std::min(10.0f, std::max(10.0f - share, 2.0f));
}

// The last quarter of the battle, rounded to the nearest millisecond: 240,000 ms gives 60,000.
std::int64_t RaidBossPanel::HurryFromMs(std::int64_t maxDurationMs) {
  return static_cast<std::int64_t>(static_cast<float>(maxDurationMs) * 0.25f + 0.5f);
}

// Brings an angle into the range above -180 up to 180: 350 becomes -10, -190 becomes 170, and 180
// stays as it is.
float RaidBossPanel::WrapAngle(float degrees) {
  float angle = std::fmod(degrees, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  return angle > 180.0f ? angle - 360.0f : angle;
}

// A tenth of the picture's width, cut to a whole number: 256 gives 25. Below a width of 10 it is
// 0, which PlaySmallHit has to allow for.
int RaidBossPanel::SmallHitSpread(float imageWidth) { return static_cast<int>(imageWidth * 0.1f); }

// ---- set-up ----

void RaidBossPanel::Init() {
  // Init may run again on the same panel: the button listeners are removed before they are added,
  // and existing effect objects are reused.
  shakeCounter_ = 0.0f;
  inRound_ = 0;
  players_ = 0;
  maxShakeHits_ = kMaxShakeHits;
  resultWon_ = false;
  battleEnd_ = 0;
  coolDownEnd_ = 0;
  interactable_ = true;
  bossColour_ = engine::Color::white();
  result_.clear();
  Subscribe();
  if (nameLabel) nameLabel->Clear();
  if (lastRoundLabel) {
    lastRoundLabel->Clear();
    lastRoundLabel->SetMode(1);  // aliases between block markers
  }
  SetBarValue(0.0f);
  if (healthLabel) healthLabel->set_text(bn::kNoHealth);
  ShowPart(wonLabel, false);
  if (wonLabel) wonLabel->set_text(Localization::Get(bn::kWonAlias));
  if (timeLabel) timeLabel->set_text(bn::kNoTime);
  if (coolDownLabel) coolDownLabel->set_text(Localization::Get(bn::kFightAlias));
  ShowPart(exitButton, false);
  RaidBossPanelShow(wonDecoration, false);
  // Nothing drawn until a boss with a picture is set.
  if (bossImage && !bossImage->sprite()) bossImage->set_enabled(false);
  ShowPart(lastRoundLabel, false);
  // Made for an empty anchor only, so a second Init does not stack another button on the first.
  if (dailyQuestAnchor && dailyQuestAnchor->childCount() == 0) DailyQuestButton::Create(dailyQuestAnchor);
  // Finds the effect object by name beside the boss image, or creates it there, and loads the
  // sheet only while the animator has no frames. The object stays inactive until a hit plays it.
  // Without a boss image or its parent there is no animator, and the hit methods return early.
  const auto makeAnimator = [this](const char* object, const char* sheet) -> engine::Ref<FrameAnimator> {
    if (!bossImage) return {};
    engine::Ref<engine::Transform> parent = bossImage->transform()->parent();
    if (!parent) return {};
    engine::Ref<engine::GameObject> go;
    if (auto found = parent->Find(object)) {
      go = found->gameObject();
    } else {
      go = engine::GameObject::CreateWith<engine::RectTransform>(object, parent);
    }
    auto animator = go->GetComponent<FrameAnimator>();
    if (!animator) animator = go->AddComponent<FrameAnimator>();
    if (animator->GetFrames().empty()) animator->Init(sheet, 0);
    animator->SetFrameDuration(bn::kEffectSpeed);
    animator->SetAutoUpdate(true);
    go->SetActive(false);
    return animator;
  };
  smallHit = makeAnimator(bn::kSmallHitObject, bn::kSmallHitSheet);
  bigHit = makeAnimator(bn::kBigHitObject, bn::kBigHitSheet);
  // PlaySmallHit offsets from this stored place and not from the last hit's, so repeated hits do
  // not wander away.
  if (smallHit) smallHitPlace_ = smallHit->GetTarget()->localPosition();
  if (fightButton) {
    fightButton->onClick().RemoveListener(this, &RaidBossPanel::OnFightButton);
    fightButton->onClick().AddListener(this, &RaidBossPanel::OnFightButton);
  }
  if (finalFightButton) {
    finalFightButton->onClick().RemoveListener(this, &RaidBossPanel::OnFightButton);
    finalFightButton->onClick().AddListener(this, &RaidBossPanel::OnFightButton);
  }
  if (exitButton) {
    exitButton->onClick().RemoveListener(this, &RaidBossPanel::OnExitButton);
    exitButton->onClick().AddListener(this, &RaidBossPanel::OnExitButton);
  }
}

void RaidBossPanel::Subscribe() {
  // Without a hub nothing is registered, and the call from SetTimeLeft gets another chance later.
  const auto hub = EventHub::Instance();
  if (!hub) return;
  const auto listener = EventBehaviour::Listener::Of(this, &RaidBossPanel::OnSecondTick);
  // One registration only, however often the time is set.
  hub->RemoveListener(EventHub::kTickKey, listener);
  hub->AddListener(EventHub::kTickKey, listener);
  subscribed_ = true;
}

void RaidBossPanel::Unsubscribe() {
  // The flag makes a second call harmless. The hub is looked up again because it may already be
  // gone when the panel is torn down.
  if (!subscribed_) return;
  subscribed_ = false;
  const auto hub = EventHub::Instance();
  if (hub) hub->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &RaidBossPanel::OnSecondTick));
}

void RaidBossPanel::OnSecondTick(HubEvent&) { OnSecond(); }

void RaidBossPanel::OnFightButton() { FightPressed.Invoke(this); }

void RaidBossPanel::OnExitButton() {
  ExitPressed.Invoke(this);
  // Clears the latch of ShowResult, so the next result shown plays its sound again.
  resultSound_ = false;
}

// Borrowed from the raid client and possibly null. Ask again each time instead of keeping the
// pointer, since the client may replace its battle.
const protocol::RaidBattleInfo* RaidBossPanel::Battle() const { return RaidClient::Instance().Battle().get(); }

// ---- the boss ----

void RaidBossPanel::SetBoss(const protocol::RaidBoss& boss, std::int32_t previousHp) {
  if (destroyed_) return;
  // The stored health stops at zero for the label and the fight setup, even if the server reports
  // less.
  currentHp_ = std::max(boss.get_cur_hp(), 0);
  maxHp_ = boss.get_max_hp();
  const FightSetupPtr setup = GameRules::FindRaidFight(boss.get_boss_id(), false);
  // Without a setup the picture, name, colour and cool-down length stay as they were; the health
  // below is still updated.
  if (setup) {
    // The first opponent that is not null supplies both picture and name; the break ends the
    // search there.
    for (const auto& fighter : setup->opponents) {
      if (!fighter) continue;
      const VersusFighter shown = VersusFighter::Of(*fighter);
      if (bossImage) {
        // The boss's bust by its fighter's label, as the raid notices show it, else its portrait.
        const std::string& name = !fighter->auxText.empty() ? fighter->auxText : fighter->portraitText;
        bossImage->TrySetPath(name, {bn::kBossFolder, bn::kPortraitFolder});
        bossImage->set_enabled(bossImage->sprite() != nullptr);
      }
      if (nameLabel) shown.ShowName(*nameLabel);
      break;
    }
    bossColour_ = RaidBattleInfoUtil::BossColour(boss.get_boss_id());
    const std::int32_t coolDown = RaidBattleInfoUtil::BossCoolDownSeconds(boss.get_boss_id());
    // The start is 0 because RefreshCoolDown needs just the length: the start cancels out of its
    // sum.
    SetCoolDownRange(0, static_cast<std::int64_t>(coolDown) * 1000);
    Log::Info("Raid boss panel: cool-down " + engine::FormatInt(coolDown) + " s");
  }
  // A boss without a maximum leaves the bar alone and avoids the division. With a maximum of 1000,
  // a fall from 800 to 600 runs the bar from 0.8 to 0.6.
  if (maxHp_ > 0) {
    const float before = static_cast<float>(previousHp) / static_cast<float>(maxHp_);
    const float now = static_cast<float>(boss.get_cur_hp()) / static_cast<float>(maxHp_);
    if (before > now) {
      // A fall runs down from where the health was; a new fall while one runs goes on from it.
      if (!BarMoving()) SetBarValue(before);
      Kill(bar_);
      // The start value is read from the bar itself, which is what lets a new fall take over in
      // the middle of an old one. Each fall is given the same time, whatever its size.
      bar_ = DOTween::To([this] { return BarValue(); }, [this](float v) { SetBarValue(v); }, std::max(now, 0.0f),
                         bn::kBarFall)
                 ->SetEase(engine::tween::Ease::Linear);
    } else if (before < now) {
      // A rise is not animated: a running fall is stopped first, or it would pull the bar down
      // again.
      Kill(bar_);
      SetBarValue(now);
    } else if (!BarMoving()) {
      SetBarValue(now);
    }
  }
  if (healthLabel) {
    healthLabel->set_text(NumberText::FormatLong(currentHp_) + bn::kHealthSeparator + NumberText::FormatLong(maxHp_));
  }
  if (auto* raid = dynamic_cast<RaidFightSetup*>(setup.get())) raid->SetBossHealth(static_cast<float>(currentHp_));
  const bool won = RaidBattleInfoUtil::HasWon(Battle());
  // A won battle that is not yet over swaps the health and the normal fight button for the won
  // label and the final fight button. The order counts: ShowResult comes last because it hides
  // both buttons again once the battle is over.
  ShowPart(fightButton, !won);
  RaidBossPanelShow(healthGroup, !won);
  ShowPart(healthLabel, !won);
  ShowPart(wonLabel, won);
  ShowPart(finalFightButton, won);
  ShowFightControls(!won);
  // The finished look with the result the player earned: a won battle never sounds lost.
  if (Battle() && RaidBattleInfoUtil::IsOver(Battle())) ShowResult(Rewarded(Battle()));
}

float RaidBossPanel::BarValue() const { return healthFill ? healthFill->anchorMax().x : 0.0f; }

bool RaidBossPanel::BarMoving() const { return Runs(bar_); }

void RaidBossPanel::SetBarValue(float value) {
  // The right anchor is the fill level, so the bar needs no width in pixels. BarValue reads the
  // same anchor back, which makes it the one record of the level shown.
  if (healthFill) healthFill->set_anchorMax({std::clamp(value, 0.0f, 1.0f), 1.0f});
}

// ---- time and cool-down ----

void RaidBossPanel::SetTimeLeft(std::int64_t seconds) {
  timeLeft_ = seconds;
  // Zero seconds alone does not end the battle: the result appears only if the client's battle is
  // over. The stored end time is left unchanged.
  if (seconds <= 0) {
    if (RaidBattleInfoUtil::IsOver(Battle())) ShowResult(Rewarded(Battle()));
    return;
  }
  // The seconds left become a fixed end on the server's clock, so RefreshTime can count down by
  // itself between updates: 90 seconds gives now plus 90,000 ms.
  battleEnd_ = RaidBattleInfoUtil::ServerNowMs() + seconds * 1000;
  Subscribe();
  RefreshTime();
}

void RaidBossPanel::SetCoolDownEnd(std::int64_t serverMs) {
  Log::Info("Raid boss panel: cool-down ends at " + engine::FormatInt(serverMs));
  // Zero or less is ignored and leaves an earlier cool-down running. The stored end includes the
  // slack, so it differs from the number passed in.
  if (serverMs <= 0) return;
  coolDownEnd_ = serverMs + bn::kCoolDownSlackMs;
  RefreshCoolDown();
}

void RaidBossPanel::SetCoolDownRange(std::int64_t startMs, std::int64_t lengthMs) {
  rangeStart_ = startMs;
  rangeLength_ = lengthMs;
  RefreshCoolDown();
}

void RaidBossPanel::RefreshCoolDown() {
  if (destroyed_) return;
  // Before any cool-down is set the end is 0, so this is negative and the label shows the fight
  // text over a full bar.
  const std::int64_t remaining = coolDownEnd_ - RaidBattleInfoUtil::ServerNowMs();
  const std::int64_t end = rangeStart_ + rangeLength_;
  float progress = 1.0f;
  if (remaining < 1) {
    if (coolDownLabel) coolDownLabel->set_text(Localization::Get(bn::kFightAlias));
  } else {
    if (coolDownLabel) coolDownLabel->set_text(Duration(remaining));
    if (rangeLength_ > 0) {
      // This comes to (length - remaining) / length: with 60,000 ms in all and 15,000 left the bar
      // stands at 0.75. More time left than the length, as the slack can cause, is clamped to an
      // empty bar.
      progress = std::clamp(static_cast<float>(end - remaining - rangeStart_) / static_cast<float>(rangeLength_), 0.0f, 1.0f);
    } else {
      progress = 0.0f;
    }
    // The client gets the end with the slack included, again on every refresh while the cool-down
    // runs.
    RaidClient::Instance().SetCoolDownTimer(coolDownEnd_);
  }
  if (coolDownFill) coolDownFill->set_anchorMax({progress, 1.0f});
}

void RaidBossPanel::OnSecond() {
  // Counts ticks, not frames. UpdateShake compares it with the interval and sets it back to zero.
  shakeCounter_ += 1.0f;
  RefreshCoolDown();
  // The developer's unattended rounds: never in a player's build.
  if (!CheatConsole::IsEnabled() || !DiagnosticSwitches::DebugMode()) return;
  if (Clickable(fightButton)) {
    fightButton->onClick().Invoke();
  } else if (Clickable(finalFightButton)) {
    finalFightButton->onClick().Invoke();
  }
}

void RaidBossPanel::RefreshTime() {
  if (destroyed_) return;
  // Held at zero once the end has passed, so the label does not count below it.
  const std::int64_t remaining = std::max<std::int64_t>(0, battleEnd_ - RaidBattleInfoUtil::ServerNowMs());
  if (timeLabel) timeLabel->set_text(Duration(remaining));
  const protocol::RaidBattleInfo* battle = Battle();
  // Called every frame, so the check for a running blink keeps one sequence going instead of
  // starting a new one each time.
  if (battle && remaining <= HurryFromMs(battle->get_max_duration_ms()) && !Runs(blink_) && timeGroup) {
    if (timeLabel) timeLabel->set_color(bn::kHurryColour);
    const auto content = GameContent::Service();
    // Without the content service the default setting is used. Each angle is one step of the
    // swing, starting from wherever the group stands, and the sequence repeats until StopBlink.
    const RaidHurrySetting hurry = content ? content->GetRaidHurry() : RaidHurrySetting{};
    auto sequence = DOTween::Sequence();
    for (const float angle : hurry.angles) {
      sequence->Append(DOTween::To([this] { return GetTimeGroupAngle(); }, [this](float v) { SetTimeGroupAngle(v); },
                                   angle, hurry.step));
    }
    sequence->SetLoops(-1);
    blink_ = sequence;
  }
  // The null test has to stay first, since IsInLastRound takes the battle by reference.
  if (!battle || RaidBattleInfoUtil::HasWon(battle) || RaidBattleInfoUtil::IsOver(battle) ||
      !RaidBattleInfoUtil::IsInLastRound(*battle)) {
    ShowPart(lastRoundLabel, false);
    KillPulse();
  } else {
    ShowPart(lastRoundLabel, true);
    if (!Runs(pulse_)) {
      // The value climbs from 0 to 3 and its whole part is the number of filled marks: 1.7 shows
      // one. Then it starts over, for as long as the last round lasts.
      pulse_ = DOTween::To([] { return 0.0f; }, [this](float v) { ShowLastRoundSteps(static_cast<int>(v), 3); }, 3.0f,
                           bn::kPulseSeconds)
                   ->SetEase(engine::tween::Ease::Linear)
                   ->SetLoops(-1);
    }
    // In the last round all buttons go, the exit included; ShowResult brings the exit back when
    // the battle is over.
    ShowFightControls(false);
    ShowPart(wonLabel, false);
    ShowPart(fightButton, false);
    ShowPart(finalFightButton, false);
    ShowPart(exitButton, false);
    StopBlink();
  }
  // A battle the client no longer holds is over too: only the exit is left.
  if (RaidBattleInfoUtil::IsOver(battle)) ShowResult(Rewarded(battle));
}

void RaidBossPanel::ShowLastRoundSteps(int filled, int total) {
  if (!lastRoundLabel) return;
  // With 1 of 3 filled the text holds one plain mark, then the other two between the opening and
  // closing strings. With all filled that pair is left out, so it never encloses nothing.
  filled = std::clamp(filled, 0, total);
  std::string text = Localization::Get(bn::kLastRoundAlias) + " ";
  for (int i = 0; i < filled; ++i) text += bn::kStepMark;
  if (filled < total) {
    text += bn::kStepOpen;
    for (int i = filled; i < total; ++i) text += bn::kStepMark;
    text += bn::kStepClose;
  }
  lastRoundLabel->SetText(text);
}

// ---- buttons and result ----

void RaidBossPanel::SetButtonsInteractable(bool interactable) {
  interactable_ = interactable;
  // Hidden buttons are set too, so one that is shown later already has the right state.
  for (const auto* button : {&fightButton, &finalFightButton, &exitButton}) {
    if (*button) (*button)->set_interactable(interactable);
  }
}

void RaidBossPanel::ShowFightControls(bool show) {
  ShowPart(timeGroup, show);
  ShowPart(timeLabel, show);
  // The lesser screens had no time group: the fight button went with the controls.
  if (!show) ShowPart(fightButton, false);
}

bool RaidBossPanel::FightControlsShown() const {
  // Looks at the buttons' own active flags, not at the time group or at parents, so it can be true
  // while the whole screen is hidden.
  return (fightButton && fightButton->gameObject()->activeSelf()) ||
         (finalFightButton && finalFightButton->gameObject()->activeSelf());
}

// Leaves the exit as the one button and stops the pulse, blink and shake. It can be called
// repeatedly with the same outcome.
void RaidBossPanel::ShowResult(bool won) {
  const char* result = won ? "won" : "over";
  ShowFightControls(false);
  ShowPart(wonLabel, false);
  ShowPart(fightButton, false);
  ShowPart(finalFightButton, false);
  ShowPart(lastRoundLabel, false);
  ShowPart(exitButton, true);
  KillPulse();
  StopBlink();
  StopShake();
  resultWon_ = won;
  result_ = result;
  // RefreshTime calls this every frame while the battle is over. The latch lets the sound through
  // once, until the exit button clears it.
  if (resultSound_) return;
  SoundFacade::PlayOnce(won ? bn::kWonSound : bn::kLostSound, 1.0f, 1.0f);
  resultSound_ = true;
  if (won) RaidBossPanelShow(wonDecoration, true);
}

void RaidBossPanel::StopBlink() {
  Kill(blink_);
  // The blink can be killed at any point of its swing, so colour and angle are put back by hand.
  if (timeLabel) timeLabel->set_color(engine::Color::white());
  if (timeGroup) SetTimeGroupAngle(0.0f);
}

void RaidBossPanel::KillPulse() { Kill(pulse_); }

// ---- shake ----

void RaidBossPanel::Update() {
  // An effect plays one pass and is hidden here, on the first frame after its animator has
  // stopped.
  for (const auto* animator : {&smallHit, &bigHit}) {
    if (*animator && !(*animator)->IsPlaying()) RaidBossPanelShow((*animator)->gameObject(), false);
  }
  UpdateShake();
  RefreshTime();
}

void RaidBossPanel::UpdateShake() {
  // No interval, or a battle that is over, resets the counter, so a later round waits its full
  // interval before the first shake.
  const std::optional<float> interval = ShakeInterval(inRound_, players_);
  if (interval && !RaidBattleInfoUtil::IsOver(Battle())) {
    if (shakeCounter_ >= *interval) {
      Shake();
      shakeCounter_ = 0.0f;
    }
    return;
  }
  shakeCounter_ = 0.0f;
  StopShake();
}

void RaidBossPanel::Shake() {
  if (!bossImage) return;
  // The upper bound is not drawn: with a maximum of 6 the result is 1 to 5 hits.
  const int hits = RandomUtils::Range(1, maxShakeHits_);
  Kill(shake_);
  const engine::Vector3 base = bossImage->transform()->localPosition();
  auto sequence = DOTween::Sequence();
  // Effect, tint and sound start together with the first move; the callback at the end restores
  // colour and place.
  sequence->AppendCallback([this, hits] { PlayHit(hits); });
  const auto place = [this](engine::Vector3 v) {
    // Tested on each step because the image may be gone while the sequence still runs.
    if (bossImage) bossImage->transform()->set_localPosition(v);
  };
  for (int i = 0; i < hits; ++i) {
    const float sx = static_cast<float>(RandomUtils::Element());
    const float sy = static_cast<float>(RandomUtils::Element());
    float x = static_cast<float>(RandomUtils::Range(0, 9)) * sx + 4.0f;
    float y = static_cast<float>(RandomUtils::Range(0, 9)) * sy + 4.0f;
    // From three hits on, the axis with the larger signed offset is replaced by 8 times its
    // factor; a tie goes to y. With both factors 1, draws of 5 and 2 give x = 9 and y = 6, so x
    // becomes 8.
    if (hits >= 3) {
      if (x > y) {
        x = 8.0f * sx;
      } else {
        y = 8.0f * sy;
      }
    }
    const engine::Vector3 offset{base.x + x, base.y + y, base.z};
    // Each move starts from its own fixed point, not from where the image happens to be.
    sequence->Append(DOTween::To([base] { return base; }, place, offset, bn::kShakeMove));
    sequence->Append(DOTween::To([offset] { return offset; }, place, base, bn::kShakeMove));
  }
  sequence->AppendCallback([this, base] { ResetBossImage(base.x, base.y, base.z); });
  shake_ = sequence;
}

void RaidBossPanel::StopShake() {
  Kill(shake_);
  // A killed sequence does not reach its closing callback, so the tint has to be removed here.
  if (bossImage) bossImage->set_color(engine::Color::white());
}

bool RaidBossPanel::Shaking() const { return Runs(shake_); }
bool RaidBossPanel::Hurrying() const { return Runs(blink_); }
bool RaidBossPanel::Pulsing() const { return Runs(pulse_); }

void RaidBossPanel::PlayHit(int hits) {
  if (bossImage) bossImage->set_color(bossColour_);
  // The shake draws at most max - 1 hits: its largest draw plays the big effect.
  if (hits >= maxShakeHits_ - 1) {
    PlayBigHit();
  } else if (hits >= 3) {
    PlaySmallHit();
  }
  PlayHitSound();
}

void RaidBossPanel::PlayBigHit() {
  if (!bigHit) return;
  const float angle = RandomUtils::RangeFloat(-90.0f, 90.0f);
  bigHit->SetRepeatCount(1);
  bigHit->PlayForward();
  bigHit->SetFlag(true);
  bigHit->transform()->set_localEulerAngles({0.0f, 0.0f, angle});
  RaidBossPanelShow(bigHit->gameObject(), true);
}

void RaidBossPanel::PlaySmallHit() {
  if (!smallHit) return;
  const float width = bossImage ? bossImage->rectTransform()->rect().width : 0.0f;
  const int spread = SmallHitSpread(width);
  smallHit->SetRepeatCount(1);
  smallHit->PlayForward();
  smallHit->SetFlag(true);
  // A missing or very narrow picture gives a spread of 0, and then the effect stays at its stored
  // place without a random draw.
  const float dx = spread > 0 ? static_cast<float>(RandomUtils::Next(spread)) : 0.0f;
  const float dy = spread > 0 ? static_cast<float>(RandomUtils::Next(spread)) : 0.0f;
  if (auto target = smallHit->GetTarget()) target->set_localPosition({smallHitPlace_.x + dx, smallHitPlace_.y + dy, 0.0f});
  RaidBossPanelShow(smallHit->gameObject(), true);
}

void RaidBossPanel::PlayHitSound() { SoundCues::PlayRandomVariant(); }

void RaidBossPanel::ResetBossImage(float x, float y, float z) {
  if (!bossImage) return;
  bossImage->set_color(engine::Color::white());
  bossImage->transform()->set_localPosition({x, y, z});
}

float RaidBossPanel::GetTimeGroupAngle() const {
  // Euler angles can read back as 0 to 360, so a tilt of -10 may return as 350. Without the wrap
  // the next swing would start there and turn almost a full circle.
  return timeGroup ? WrapAngle(timeGroup->localEulerAngles().z) : 0.0f;
}

void RaidBossPanel::SetTimeGroupAngle(float angle) {
  if (!timeGroup) return;
  // Reads all three angles and changes z alone, so any other tilt of the group is kept.
  engine::Vector3 euler = timeGroup->localEulerAngles();
  euler.z = angle;
  timeGroup->set_localEulerAngles(euler);
}

// ---- lifetime ----

std::string RaidBossPanel::DumpState() const {
  std::string out = "boss hp=" + engine::FormatInt(currentHp_) + "/" + engine::FormatInt(maxHp_);
  // This is the last value given to SetTimeLeft, not the time left now, and the cool-down below is
  // the stored end with its slack.
  out += " time=" + engine::FormatInt(timeLeft_);
  out += " players=" + engine::FormatInt(inRound_) + "/" + engine::FormatInt(players_);
  out += " cooldown=" + engine::FormatInt(coolDownEnd_);
  out += FightControlsShown() ? " fight" : " nofight";
  if (!interactable_) out += " locked";
  if (Hurrying()) out += " hurry";
  if (Pulsing()) out += " last-round";
  if (!result_.empty()) out += " result=" + result_;
  return out;
}

void RaidBossPanel::OnDestroy() {
  Unsubscribe();
  KillPulse();
  Kill(shake_);
  Kill(blink_);
  Kill(bar_);
  // Makes later calls of SetBoss, RefreshTime and RefreshCoolDown return at once, so they start no
  // new tween on a dead panel.
  destroyed_ = true;
}

}  // namespace riposte
