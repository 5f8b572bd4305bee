#pragma once
// The developer's check that value templates read a fighter's numbers right: random sets of
// fighter values are put on a fresh fighter, and eight expressions over them, rendered through
// a definition bound to that fighter as the rules' templates are, must give the numbers
// computed here. The draws come from one fixed seed, so every run checks the same sets; the
// run stops after the first set that fails. Main thread.
#include <cstdint>
#include <string>

#include "core/selftest/template_test_case.h"
#include "core/system/debug_dialog.h"

namespace riposte {

// One random set of fighter values, drawn in field order.
struct FighterValueSet {
  float maxHealth = 10000.0f;
  float health = 0.0f;
  float stagger = 0.0f;
  bool knockedDown = false;
  bool knockdownTimer = false;
  float valueE = 0.0f;
  int32_t charges = 0;
  float meterFill = 0.0f;
  float damageFactor = 0.0f;
  float secondFactor = 0.0f;

  FighterValueSet() = default;
  explicit FighterValueSet(SubtractiveGenerator& draws);
};

class ValueTemplateSelfTest : public SelfTestBase {
 public:
  static constexpr int32_t kSeed = 76154894;
  static constexpr int32_t kMaxSets = 100;
  static constexpr int32_t kChecks = 8;

  // Every run starts the generator afresh.
  std::string Run() override;
  // The eight checks of one set, each run; failure lines go to `lines`. True when all pass.
  virtual bool CheckSet(const FighterValueSet& set, std::string& lines);
  // The expected text of check i (0-based).
  static std::string Expected(const FighterValueSet& set, int i);

  int32_t SetsChecked() const { return setsChecked_; }
  bool Failed() const { return failed_; }
  const std::string& Lines() const { return lines_; }

 private:
  int32_t setsChecked_ = 0;
  bool failed_ = false;
  std::string lines_;
};

}  // namespace riposte
