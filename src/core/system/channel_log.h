#pragma once
// The development log: entries sorted into channels, each appended to a file per channel and to
// the combined channel 0, and passed to the log facade. Files are written only in the editor with
// debug mode on and the application playing; elsewhere this is a thin front of Log that drops
// its debug-only entries. Main thread.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace riposte {

// The fight report of the game rules, as the logger holds it.
class ChannelFightReport {
 public:
  virtual ~ChannelFightReport() = default;
  // Once per rendered frame while channel logging is on.
  virtual void Report() {}
  // The fight's hooks: fighting began, a round starts, the fight is left.
  virtual void OnFightStarted() {}
  virtual void OnNextRound() {}
  virtual void OnFightExit() {}
};

enum class LogChannel : int {
  All = 0,
  General = 1,
  Fight = 2,
  Rules = 3,
  FightReport = 4,
  Profile = 5,
  Online = 6,
  Ui = 7,
  Console = 8,
};

class ChannelLog : public engine::MonoBehaviour {
 public:
  static constexpr int kChannelCount = 9;
  static constexpr const char* kHostName = "ChannelLog";
  static constexpr const char* kBaseText = "/logs/channel_";
  // Channels whose name holds the marker get the report suffix.
  static constexpr const char* kMarker = "report";
  static constexpr const char* kReportSuffix = ".report.txt";
  static constexpr const char* kSuffix = ".txt";
  static constexpr const char* kLineEnd = "\n";

  const char* TypeName() const override { return "ChannelLog"; }

  static ChannelLog& Instance();
  static void Write(const std::string& context, const std::string& message, int level,
                    const std::vector<int>& channels);
  static void Info(const std::string& message, const std::vector<int>& channels);
  static void Warning(const std::string& message, const std::vector<int>& channels);
  static void Error(const std::string& message, const std::vector<int>& channels);
  static void InfoDebug(const std::string& message, const std::vector<int>& channels);
  static void ChannelOnly(const std::string& message, const std::vector<int>& channels);
  static bool IsInactive();
  static std::string FormatLine(const std::string& text);
  static const char* ChannelName(int channel);

  void WriteChannel(const std::string& line, int channel);
  const std::string& ChannelPath(int channel) const { return paths_[static_cast<size_t>(channel)]; }

  std::shared_ptr<ChannelFightReport> GetFightReport() const { return fightReport_; }
  void SetFightReport(std::shared_ptr<ChannelFightReport> report) { fightReport_ = std::move(report); }
  // The fight report comes from CoreHosts::fightReportFactory (default: one that does nothing).
  // In debug mode only: the logger's fight report (the logger made when needed); else none.
  static ChannelFightReport* DebugFightReport();

  void LateUpdate() override;

  // Tests: force the activity and put the files below `folder` instead of the working folder.
  static void SetActiveForTests(std::optional<bool> active, std::string folder = {});
  static void ResetForTests();

 private:
  void Init();
  std::array<std::string, kChannelCount> paths_;
  std::shared_ptr<ChannelFightReport> fightReport_;
};

}  // namespace riposte
