#pragma once
// The developer's pacing log of debug builds: in fights of kind 5 it measures per round how long
// the computer's AI fighters spent in passive decision states against the time they fought, and
// writes a line per round and the totals to the fight channel. It is the channel logger's fight
// report; the fight controller calls its three hooks.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/system/channel_log.h"

namespace riposte {

namespace pacing_names {
inline constexpr std::string_view kHeader = "AI pacing (passive / active seconds per round)";
inline constexpr std::string_view kClosing = "AI pacing totals";
inline constexpr std::string_view kFighter = " ai:";
inline constexpr std::string_view kDeveloper = "developer ";
inline constexpr std::string_view kRound = " round ";
inline constexpr std::string_view kActive = " active ";
inline constexpr std::string_view kPassive = " passive ";
inline constexpr std::string_view kTimeScale = " time scale ";
inline constexpr std::string_view kRatio = " ratio ";
inline constexpr std::string_view kRounds = " rounds ";
}  // namespace pacing_names

class FightPacingLog : public ChannelFightReport {
 public:
  // The per-frame update.
  void Report() override;
  void OnFightStarted() override;
  void OnNextRound() override;
  void OnFightExit() override;
  void Reset();

  float PassiveTime() const { return passive_; }
  float ActiveTime() const { return active_; }
  double TotalActive() const { return totalActive_; }
  double TotalPassive() const { return totalPassive_; }
  int32_t Rounds() const { return rounds_; }
  const std::string& LastText() const { return lastText_; }

  // The round's line (twelve parts) and the totals' line (thirteen).
  void RecordRound(int32_t round, bool closing);
  void LogTotals(std::string_view first);

 private:
  std::string lastText_;
  float passive_ = 0.0f;
  float active_ = 0.0f;
  double totalActive_ = 0.0;
  double totalPassive_ = 0.0;
  int32_t rounds_ = 0;
};

}  // namespace riposte
