/*
 * Runs the loading bar and language cycle tests as hand-written state machines. Each MoveNext does
 * one step and leaves in current_ the wait before the next; false means the test has ended.
 */
#include "quests/dev/developer_coroutines.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/time.h"
#include "ui/text/localization.h"
#include "ui/windows/loading_overlay.h"

namespace riposte {

LoadingBarTest::LoadingBarTest(float durationSeconds, std::string statusAlias, DeveloperClock clock)
    : statusAlias_(std::move(statusAlias)), duration_(durationSeconds), clock_(std::move(clock)) {}

float LoadingBarTest::Now() const { return clock_ ? clock_() : engine::Time::time(); }

bool LoadingBarTest::MoveNext() {
  if (disposed_ || state_ == -1) return false;
  if (state_ == 0) {
    LoadingOverlay& overlay = LoadingOverlay::Instance();
    overlay.SetValue(0.0f);
    overlay.SetStatusAlias(statusAlias_);
    elapsed_ = 0.0f;
    // Taken before Advance runs in the same call, so the first difference is close to zero.
    lastTime_ = Now();
    state_ = 1;
  }
  return Advance();
}

bool LoadingBarTest::Advance() {
  if (elapsed_ <= duration_) {
    const float now = Now();
    elapsed_ += now - lastTime_;
    lastTime_ = now;
    // The overlay may have been destroyed during a wait; the timing goes on without it.
    if (LoadingOverlay::Exists()) {
      // With a duration of 3 and 1.5 seconds elapsed the bar shows 0.5. A zero duration shows a
      // full bar instead of dividing by zero.
      LoadingOverlay::Instance().SetValue(duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
    }
    current_ = engine::WaitForSeconds{kStep};
    return true;
  }
  LoadingOverlay::Destroy();
  state_ = -1;
  return false;
}

void LoadingBarTest::Dispose() {
  disposed_ = true;
  state_ = -1;
}

void LoadingBarTest::Reset() { throw std::logic_error("the loading bar test cannot be reset"); }

LanguageCycleTest::LanguageCycleTest(int32_t cycles, int32_t delaySeconds)
    : cycles_(cycles), delay_(delaySeconds) {}

std::shared_ptr<LanguageCycleTest>& LanguageCycleTest::Running() {
  static std::shared_ptr<LanguageCycleTest> running;
  return running;
}

bool LanguageCycleTest::MoveNext() {
  if (disposed_ || state_ == -1) return false;
  // The first step only waits, so the first switch comes after one full delay.
  if (state_ == 0) {
    languageCount_ = static_cast<int32_t>(Localization::Languages().size());
    if (languageCount_ < 2 || cycles_ <= 0 || delay_ <= 0) {
      state_ = -1;
      return false;
    }
    // Four languages and two cycles make 8 switches. The count is fixed here, so later changes to
    // the language list do not alter it.
    remaining_ = languageCount_ * cycles_;
    state_ = 1;
    current_ = engine::WaitForSeconds{static_cast<float>(delay_)};
    return true;
  }
  Localization::ChangeLanguage(Localization::NextLanguage(nullptr), false);
  ++switches_;
  --remaining_;
  if (remaining_ <= 0) {
    if (Running().get() == this) Running().reset();
    state_ = -1;
    return false;
  }
  current_ = engine::WaitForSeconds{static_cast<float>(delay_)};
  return true;
}

void LanguageCycleTest::Dispose() {
  disposed_ = true;
  state_ = -1;
}

void LanguageCycleTest::Reset() { throw std::logic_error("the language cycle test cannot be reset"); }

}  // namespace riposte
