#pragma once
// The upper half of the raid battle screen: the boss's picture, name and health bar, the time
// left, the fight button with the round's cool-down, the final fight button of a battle won for
// the player, the exit button of a finished one, and the small effects: the boss shakes while
// others fight it, the time turns red and rocks in the last quarter, a pulsing label marks the
// last round. The controller feeds it through the screen; it reads the battle from RaidClient
// and the time from the server clock. Built by code with the screen. Main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/event_behaviour.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/vector3.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "protocol/raid_messages.h"

namespace engine::tween {
class Tween;
}

namespace riposte {

class FrameAnimator;
class LabelAlias;
class ResolutionImage;

// The panel's fixed texts, marks, sounds and effect sheets: content named in one place.
namespace raid_boss_names {
inline constexpr const char* kFightAlias = "raid.battle.fight";
inline constexpr const char* kFinalFightAlias = "raid.battle.final_fight";
inline constexpr const char* kExitAlias = "raid.battle.exit";
inline constexpr const char* kWonAlias = "raid.battle.won";
inline constexpr const char* kLastRoundAlias = "raid.battle.last_round";
inline constexpr const char* kNoHealth = "-- / --";
inline constexpr const char* kNoTime = "--:--";
inline constexpr const char* kHealthSeparator = " / ";
inline constexpr const char* kStepMark = "\xE2\x97\x8F";  // a filled circle
inline constexpr const char* kStepOpen = "<color=#FFFFFF40>";
inline constexpr const char* kStepClose = "</color>";
inline constexpr const char* kWonSound = "prize_win";
inline constexpr const char* kLostSound = "raid_end";
inline constexpr const char* kSmallHitSheet = "builtin/riposte/ui/raid/hit_small";
inline constexpr const char* kBigHitSheet = "builtin/riposte/ui/raid/hit_big";
inline constexpr const char* kBossFolder = "fighters/";
inline constexpr const char* kPortraitFolder = "portraits/";
inline constexpr const char* kSmallHitObject = "SmallHit";
inline constexpr const char* kBigHitObject = "BigHit";
inline constexpr float kEffectSpeed = 0.02f;
inline constexpr float kShakeMove = 0.08f;
inline constexpr float kBarFall = 1.5f;
inline constexpr float kPulseSeconds = 2.8f;
inline constexpr std::int64_t kCoolDownSlackMs = 125;
inline const engine::Color kHurryColour{0.92f, 0.18f, 0.16f, 1.0f};
}  // namespace raid_boss_names

class RaidBossPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTimeObject = "TimeGroup";
  static constexpr int kMaxShakeHits = 5;

  // Each receives the panel; one empty handler each, so raising them alone is harmless.
  engine::Event<RaidBossPanel*> FightPressed;
  engine::Event<RaidBossPanel*> ExitPressed;

  // Set by the screen's builder.
  engine::Ref<ResolutionImage> bossImage;
  engine::Ref<engine::GameObject> wonDecoration;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<engine::GameObject> healthGroup;
  // The health bar's fill: its width follows the boss's share of health.
  engine::Ref<engine::RectTransform> healthFill;
  engine::Ref<engine::Text> healthLabel;
  engine::Ref<engine::RectTransform> timeGroup;
  engine::Ref<engine::Text> timeLabel;
  engine::Ref<engine::Button> fightButton;
  // The fight button's caption: the fight text, or the cool-down counting down.
  engine::Ref<engine::Text> coolDownLabel;
  // The fight button's progress fill: the elapsed part of the cool-down.
  engine::Ref<engine::RectTransform> coolDownFill;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::Text> wonLabel;
  engine::Ref<engine::Button> finalFightButton;
  engine::Ref<LabelAlias> lastRoundLabel;
  engine::Ref<engine::Transform> dailyQuestAnchor;
  // Made by Init under the boss image's parent.
  engine::Ref<FrameAnimator> smallHit;
  engine::Ref<FrameAnimator> bigHit;

  RaidBossPanel();

  void Init();
  void SetBoss(const protocol::RaidBoss& boss, std::int32_t previousHp);
  void SetBoss(const protocol::RaidBoss& boss) { SetBoss(boss, boss.get_cur_hp()); }
  void SetTimeLeft(std::int64_t seconds);
  // A value of 0 or less is only logged.
  void SetCoolDownEnd(std::int64_t serverMs);
  void SetCoolDownRange(std::int64_t startMs, std::int64_t lengthMs);
  // No cool-down left: the fight caption at once.
  void ClearCoolDown() {
    coolDownEnd_ = 0;
    RefreshCoolDown();
  }
  void SetButtonsInteractable(bool interactable);
  void ShowFightControls(bool show);
  void ShowResult(bool won);
  void InRoundCount(int count) { inRound_ = count; }
  void PlayerCount(int count) { players_ = count; }
  void SetPlayerCounts(int inRound, int total) {
    InRoundCount(inRound);
    PlayerCount(total);
  }
  void RefreshCoolDown();
  void RefreshCoolDown(std::int64_t) { RefreshCoolDown(); }
  void RefreshTime();
  void OnSecond();
  void ShowLastRoundSteps(int filled, int total);

  // The effects' steps.
  void PlayHit(int hits);
  void PlayHitSound();
  void ResetBossImage(float x, float y, float z);
  float GetTimeGroupAngle() const;
  void SetTimeGroupAngle(float angle);
  void Shake();
  void StopShake();

  const engine::Ref<engine::Button>& GetFightButton() const { return fightButton; }
  const engine::Ref<engine::Button>& GetExitButton() const { return exitButton; }
  const engine::Ref<engine::Button>& GetFinalFightButton() const { return finalFightButton; }
  std::int64_t GetCoolDownEnd() const { return coolDownEnd_; }
  std::int32_t CurrentHp() const { return currentHp_; }
  std::int32_t MaxHp() const { return maxHp_; }
  bool FightControlsShown() const;
  bool ButtonsInteractable() const { return interactable_; }
  // "won", "over" or empty.
  const std::string& Result() const { return result_; }
  float ShakeCounter() const { return shakeCounter_; }
  bool Hurrying() const;
  bool Pulsing() const;
  bool Shaking() const;
  float BarValue() const;
  bool BarMoving() const;
  const engine::Color& BossColour() const { return bossColour_; }
  // Whether the won or lost sound has played since the last exit.
  static bool ResultSoundPlayed() { return resultSound_; }
  static void ResetResultSound() { resultSound_ = false; }

  // Seconds between shakes with inRound of players fighting; none while nobody fights or the
  // battle has only one player (min(10, max(10 - 8 k / (n - 1), 2))).
  static std::optional<float> ShakeInterval(int inRound, int players);
  // The time left from which the time hurries: a quarter of the battle, rounded to the millisecond.
  static std::int64_t HurryFromMs(std::int64_t maxDurationMs);
  // An Euler angle in (-180, 180].
  static float WrapAngle(float degrees);
  // How far the small effect may land from its kept place: a tenth of the image's width.
  static int SmallHitSpread(float imageWidth);

  void Update() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void OnFightButton();
  void OnExitButton();
  void OnSecondTick(HubEvent& event);
  void UpdateShake();
  void PlayBigHit();
  void PlaySmallHit();
  void SetBarValue(float value);
  void StopBlink();
  void KillPulse();
  void Subscribe();
  void Unsubscribe();
  const protocol::RaidBattleInfo* Battle() const;

  float shakeCounter_ = 0.0f;
  int inRound_ = 0;
  int players_ = 0;
  int maxShakeHits_ = kMaxShakeHits;
  bool resultWon_ = false;
  std::int64_t battleEnd_ = 0;
  std::int64_t coolDownEnd_ = 0;
  std::int64_t rangeStart_ = 0;
  std::int64_t rangeLength_ = 0;
  bool interactable_ = true;
  bool subscribed_ = false;
  bool destroyed_ = false;
  engine::Color bossColour_ = engine::Color::white();
  engine::Vector3 smallHitPlace_{};
  std::shared_ptr<engine::tween::Tween> bar_;
  std::shared_ptr<engine::tween::Tween> blink_;
  std::shared_ptr<engine::tween::Tween> pulse_;
  std::shared_ptr<engine::tween::Tween> shake_;
  std::int32_t currentHp_ = 0;
  std::int32_t maxHp_ = 0;
  std::int64_t timeLeft_ = 0;
  std::string result_;
  static inline bool resultSound_ = false;
};

}  // namespace riposte
