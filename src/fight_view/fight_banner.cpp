/*
 * Runs the fight's banners one at a time. A typical Show method hides the old widgets, sets
 * state_, fills its widgets and the time left, and calls StartBanner; Update then counts down and
 * calls Finish. state_ also picks the sprite and caption, so it must be set before ShowImage, and
 * both events carry it.
 */
#include "fight_view/fight_banner.h"

#include "fight/controller/fight_controller.h"
#include "fight_view/hud_names.h"
#include "fight_view/internal/hud_text.h"
#include "platform/engine/time.h"

namespace riposte {

// The number is the total of wins needed: 2 wins against each of 3 opponents give 6. A null set-up
// keeps the old number and text but still lifts the pause.
void FightBanner::SetSetup(const FightSetup* setup) {
  if (setup != nullptr) {
    setupNumber_ = setup->GetWinsNeeded() * setup->CountOpponents();
    setupText_ = setup->GetTitle();
  }
  paused_ = false;
}

void FightBanner::ShowIntro(std::any introData, std::vector<std::any> items, int32_t index, bool flagB,
                            bool flagC, bool alternate) {
  intro_.introData = std::move(introData);
  intro_.introItems = std::move(items);
  intro_.introIndex = index;
  introFlagB_ = flagB;
  introFlagC_ = flagC;
  introAlternate_ = alternate;
  state_ = 1;
  // The intro takes no time here: its data is stored and Finished is raised with state 1, without
  // a Started.
  Finish();
}

void FightBanner::ShowImage() {
  if (!bannerImage) return;
  // ShowReason passes in any state, so one outside the 13 table entries gets an empty path.
  const char* path = state_ >= 0 && state_ < 13 ? hud_names::kBannerSprites[state_] : "";
  bannerImage->SetPath(path);
  bannerImage->Reload();
  bannerImage->gameObject()->SetActive(true);
  const char* caption = state_ >= 0 && state_ < 13 ? hud_names::kBannerCaptions[state_] : "";
  if (captionLabel && *caption) {
    captionLabel->SetAlias(caption);
    captionLabel->gameObject()->SetActive(true);
    const bool numbered = state_ == 2;
    // Written for both cases, as the label keeps the raised position from an earlier round banner.
    captionLabel->transform()->set_localPosition({0.0f, numbered ? kCaptionOverNumberY : 0.0f, 0.0f});
  }
}

void FightBanner::ShowRound(int32_t number, bool useSetupNumber) {
  Clear();
  state_ = 2;
  ShowImage();
  if (numberLabel) {
    numberLabel->gameObject()->SetActive(true);
    numberLabel->SetText(hud_text::Digits(useSetupNumber ? setupNumber_ : number));
  }
  timeLeft_ = kRoundSeconds;
  StartBanner();
}

void FightBanner::ShowRaidRound() {
  Clear();
  state_ = 3;
  timeLeft_ = kRaidRoundSeconds;
  StartBanner();
}

void FightBanner::ShowText() {
  // Leaves before Clear, so a banner already showing is not disturbed.
  if (setupText_.empty()) return;
  Clear();
  state_ = 4;
  if (textLabel) {
    textLabel->gameObject()->SetActive(true);
    textLabel->SetAlias(setupText_);
  }
  timeLeft_ = kTextSeconds;
  StartBanner();
}

// Finish leaves state_ at 5 but switches the object off, so both tests are needed for a later
// start banner to appear.
void FightBanner::ShowStart() {
  // A start banner is not restarted.
  if (gameObject()->activeSelf() && state_ == 5) return;
  Clear();
  state_ = 5;
  ShowImage();
  timeLeft_ = kShortSeconds;
  StartBanner();
}

void FightBanner::ShowResult(bool won) {
  Clear();
  state_ = won ? 6 : 7;
  ShowImage();
  timeLeft_ = kShortSeconds;
  StartBanner();
}

void FightBanner::ShowReason(int32_t state) {
  Clear();
  state_ = state;
  ShowImage();
  timeLeft_ = kShortSeconds;
  StartBanner();
}

// Starts the current state again, so Started is raised once more.
void FightBanner::SetDuration(float seconds) {
  timeLeft_ = seconds;
  StartBanner();
}

void FightBanner::StartBanner() {
  const FightController* fight = FightController::Current();
  // With -1 Update falls back to frame time.
  countedTick_ = fight != nullptr ? fight->GetTickCount() : -1;
  gameObject()->SetActive(true);
  running_ = true;
  Started.Invoke(state_);
}

void FightBanner::Finish() {
  gameObject()->SetActive(false);
  running_ = false;
  // Raised last, so a listener can start the next banner without it being switched off here.
  Finished.Invoke(state_);
}

// Hides widgets only: a running banner keeps counting and still raises Finished.
void FightBanner::Clear() {
  if (bannerImage) bannerImage->gameObject()->SetActive(false);
  if (captionLabel) captionLabel->gameObject()->SetActive(false);
  if (numberLabel) numberLabel->gameObject()->SetActive(false);
  if (textLabel) textLabel->gameObject()->SetActive(false);
}

void FightBanner::Update() {
  if (paused_ || !running_) return;
  // A fight's banner runs on the fight's ticks, whatever the frame rate: when it ends the fight
  // goes on, so its length must not follow the screen.
  if (const FightController* fight = FightController::Current(); fight != nullptr && countedTick_ >= 0) {
    // Takes off one step per tick passed: from 100 to 103 that is three times kTickSeconds.
    for (const int32_t tick = fight->GetTickCount(); countedTick_ < tick; ++countedTick_) timeLeft_ -= kTickSeconds;
  } else {
    timeLeft_ -= engine::Time::deltaTime();
  }
  if (timeLeft_ <= 0.0f) Finish();
}

}  // namespace riposte
