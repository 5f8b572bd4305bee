#pragma once
// The fight's announcer: one timed banner at a time (intro, round number, start, round
// outcome, a reason of a round's end, the set-up's text). It reports when each starts and when
// its time has run out; its time passes in rendered frames and stops while paused.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "fight/controller/headless_presenter.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "ui/text/label_alias.h"
#include "ui/images/resolution_image.h"

namespace riposte {

struct IntroRecord {
  std::any introData;
  std::vector<std::any> introItems;
  int32_t introIndex = 0;
};

class FightBanner : public engine::MonoBehaviour {
 public:
  // Durations in seconds by state: the fight's, which a headless fight waits for too.
  static constexpr float kRoundSeconds = FightBannerTimes::kRoundSeconds;
  // The caption's height over the plate's middle when the round's number shows under it; a
  // caption alone ("Fight!") sits in the middle.
  static constexpr float kCaptionOverNumberY = 35.0f;
  static constexpr float kRaidRoundSeconds = FightBannerTimes::kRaidRoundSeconds;
  static constexpr float kTextSeconds = FightBannerTimes::kTextSeconds;
  static constexpr float kShortSeconds = FightBannerTimes::kShortSeconds;
  // One fight tick.
  static constexpr float kTickSeconds = FightBannerTimes::kTickSeconds;

  engine::Event<int32_t> Started;
  engine::Event<int32_t> Finished;

  engine::Ref<ResolutionImage> bannerImage;
  engine::Ref<LabelAlias> captionLabel;  // the banner's words on its plate
  engine::Ref<LabelAlias> numberLabel;
  engine::Ref<LabelAlias> textLabel;

  void SetSetup(const FightSetup* setup);
  void ShowIntro(std::any introData, std::vector<std::any> items, int32_t index, bool flagB, bool flagC,
                 bool alternate);
  void ShowRound(int32_t number, bool useSetupNumber);
  void ShowRaidRound();
  void ShowText();
  void ShowStart();
  void ShowResult(bool won);
  void ShowReason(int32_t state);
  void SetDuration(float seconds);
  void Hide() { Clear(); }
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }
  void StartBanner();
  void Finish();
  void Clear();
  void Update() override;

  int32_t GetState() const { return state_; }
  bool IsRunning() const { return running_; }
  float GetTimeLeft() const { return timeLeft_; }
  int32_t GetSetupNumber() const { return setupNumber_; }
  const std::string& GetSetupText() const { return setupText_; }
  const IntroRecord& GetIntro() const { return intro_; }

 private:
  void ShowImage();

  IntroRecord intro_;
  int32_t state_ = 0;
  int32_t setupNumber_ = 0;
  std::string setupText_;
  bool paused_ = false;
  bool introFlagB_ = false;
  bool introFlagC_ = false;
  bool introAlternate_ = false;
  bool running_ = false;
  float timeLeft_ = 0.0f;
  // The fight tick the banner has counted down to; -1 outside a fight.
  int32_t countedTick_ = -1;
};

}  // namespace riposte
