#pragma once
// Two developer console coroutines a developer watches: the loading overlay's bar filling over
// a duration, and the languages switching in turn. Each steps once per resume and passes the
// states 0 (first step), 1 (waiting for the next step) and -1 (ended or disposed); a pending
// wait of a disposed one ends it. Resetting is not supported. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/routine.h"

namespace riposte {

// The engine's scaled time in seconds unless a test gives its own.
using DeveloperClock = std::function<float()>;

class LoadingBarTest : public engine::Enumerator {
 public:
  static constexpr float kStep = 0.016666668f;
  static constexpr const char* kStatusAlias = "loading_test";

  explicit LoadingBarTest(float durationSeconds, std::string statusAlias = kStatusAlias,
                          DeveloperClock clock = {});
  bool MoveNext() override;
  engine::Yield Current() const override { return current_; }
  void Dispose() override;
  // Throws std::logic_error.
  void Reset();

  int32_t State() const { return state_; }
  float Elapsed() const { return elapsed_; }

 private:
  float Now() const;
  bool Advance();

  std::string statusAlias_;
  float elapsed_ = 0.0f;
  float lastTime_ = 0.0f;
  float duration_;
  engine::Yield current_;
  bool disposed_ = false;
  int32_t state_ = 0;
  DeveloperClock clock_;
};

class LanguageCycleTest : public engine::Enumerator {
 public:
  LanguageCycleTest(int32_t cycles, int32_t delaySeconds);
  bool MoveNext() override;
  engine::Yield Current() const override { return current_; }
  void Dispose() override;
  // Throws std::logic_error.
  void Reset();

  int32_t State() const { return state_; }
  int32_t LanguageCount() const { return languageCount_; }
  int32_t Remaining() const { return remaining_; }
  int32_t Switches() const { return switches_; }

  // The console's handle of the running test; cleared when it ends.
  static std::shared_ptr<LanguageCycleTest>& Running();

 private:
  int32_t languageCount_ = 0;
  int32_t cycles_;
  int32_t delay_;
  int32_t remaining_ = 0;
  int32_t switches_ = 0;
  engine::Yield current_;
  bool disposed_ = false;
  int32_t state_ = 0;
};

}  // namespace riposte
