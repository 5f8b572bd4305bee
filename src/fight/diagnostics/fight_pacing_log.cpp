/*
 * Adds up frame time for AI-controlled fighters and turns the sums into log lines when a round or
 * the fight ends. Report feeds passive_ and active_ frame by frame; OnNextRound and OnFightExit
 * pass them to RecordRound, which folds them into the totals, and clear them afterwards. That
 * order matters, since clearing first would lose the round. Outside debug mode TrackedFight gives
 * null, so nothing is measured.
 */
#include "fight/diagnostics/fight_pacing_log.h"

#include "data/game_constants.h"
#include "device/build_config.h"
#include "fight/ai/fight_ai.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"

namespace riposte {
namespace {

namespace pn = pacing_names;

constexpr int kFightChannel = static_cast<int>(LogChannel::Fight);
constexpr int kReportChannel = static_cast<int>(LogChannel::FightReport);
constexpr int kPacedKind = 5;
constexpr int kAiControl = 2;
constexpr std::string_view kFormatA = "F2";
constexpr std::string_view kFormatB = "F3";

// Null outside debug mode, without a current fight, or for a fight of another kind, so callers
// need a single test.
FightController* TrackedFight() {
  if (!BuildConfig::IsDebugMode()) return nullptr;
  FightController* c = FightController::Current();
  return c && c->GetKind() == kPacedKind ? c : nullptr;
}

std::string A(double v) { return engine::FormatNumber(v, kFormatA); }
std::string Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

// Clears the round's sums alone: the totals, rounds_ and lastText_ carry on across rounds and
// fights for as long as the object lives.
void FightPacingLog::Reset() {
  passive_ = 0.0f;
  active_ = 0.0f;
}

void FightPacingLog::Report() {
  FightController* c = TrackedFight();
  if (!c) {
    Reset();
    return;
  }
  if (c->IsPaused()) return;
  const float dt = engine::Time::deltaTime();
  std::string text;
  for (Fighter* f : c->GetFighters()) {
    if (!f) continue;
    const FighterLoadout* loadout = f->GetLoadout();
    if (loadout && loadout->isPlayer) continue;
    const FightAi* ai = f->GetAi();
    if (!ai || !ai->GetProfile() || f->GetControlKind() != kAiControl) continue;
    // Added once per AI fighter, so two of them in a 0.02 s frame add 0.04. passive_ grows by the
    // same steps and stays at or below it.
    active_ += dt;
    const int state = ai->GetDecisionState();
    text += pn::kFighter;
    text += GameConstants::GetTableText(state);
    if (state == -2 || state == -1) passive_ += dt;
  }
  // Written when the joined states differ from the last text written, not every frame.
  if (!text.empty() && text != lastText_) {
    lastText_ = text;
    ChannelLog::Info(text, {kFightChannel});
  }
}

void FightPacingLog::OnFightStarted() {
  if (!BuildConfig::IsDebugMode()) return;
  Reset();
  FightController* c = TrackedFight();
  if (c && c->GetRoundNumber() <= 1) ChannelLog::ChannelOnly(std::string(pn::kHeader), {kFightChannel, kReportChannel});
}

void FightPacingLog::OnNextRound() {
  if (!BuildConfig::IsDebugMode()) return;
  FightController* c = FightController::Current();
  if (!c) return;
  const int32_t r = c->GetRoundNumber();
  // The controller already gives the new round's number here, while the sums belong to the one
  // before: at r = 3, round 2 is recorded.
  if (r > 1 && c->GetKind() == kPacedKind) RecordRound(r - 1, false);
  Reset();
}

void FightPacingLog::OnFightExit() {
  if (!BuildConfig::IsDebugMode()) return;
  if (FightController* c = TrackedFight()) RecordRound(c->GetRoundNumber(), true);
  Reset();
}

void FightPacingLog::RecordRound(int32_t round, bool closing) {
  // The 0.01 keeps the division defined when no AI time was measured. With 3 s passive out of 6 s
  // it gives 3 / 6.01, written as 0.499.
  const float ratio = passive_ / (active_ + 0.01f);
  totalPassive_ += passive_;
  totalActive_ += active_;
  rounds_ += 1;
  std::string line(pn::kDeveloper);
  line += Bool(round > 1 && FightController::diagnosticSwitch);
  line += pn::kRound;
  line += std::to_string(round);
  line += pn::kActive;
  line += A(active_);
  line += pn::kPassive;
  line += A(passive_);
  line += pn::kTimeScale;
  line += A(engine::Time::timeScale());
  line += pn::kRatio;
  line += engine::FormatNumber(ratio, kFormatB);
  ChannelLog::Info(line, {kFightChannel});
  if (closing) LogTotals(pn::kClosing);
}

void FightPacingLog::LogTotals(std::string_view first) {
  std::string line(first);
  line += ' ';
  line += pn::kDeveloper;
  line += Bool(FightController::diagnosticSwitch);
  line += pn::kRounds;
  line += std::to_string(rounds_);
  line += pn::kActive;
  line += A(totalActive_);
  line += pn::kPassive;
  line += A(totalPassive_);
  line += pn::kTimeScale;
  line += A(engine::Time::timeScale());
  line += pn::kRatio;
  // No 0.01 is added to the totals, so zero time is tested for instead.
  line += engine::FormatNumber(totalActive_ > 0.0 ? totalPassive_ / totalActive_ : 0.0, kFormatB);
  ChannelLog::Info(line, {kFightChannel});
}

}  // namespace riposte
