#pragma once
// The problem report: one persistent component, made by code once a process, that captures the
// engine log (a bounded tail, counted by kind, exceptions sorted into two named kinds and the
// rest, known ones filtered), decides whether a report may go out (always in a developer
// build; in a release build only after exceptions, for a sampled share of players, once), and
// sends the report text and a zip archive of the log and a few files as a two-field form.
// A fatal problem is reported and then closes the game (`GameExit::Quit`).
//
// Its timer logs once a second how long the game has run and how long the last tick took; away
// from the loader screens it counts down 20 seconds and then ends.
//
// Settings are static, read once a process from the support settings document. Main thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/config/support_settings.h"
#include "core/startup/startup_host.h"
#include "foundation/date_time.h"
#include "generic/screen_services.h"
#include "platform/engine/application.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace riposte {

class WebForm;

// Names and fixed texts of the report: form fields, archive entries, subjects, labels.
struct SupportReportNames {
  static constexpr const char* kInfoField = "info";
  static constexpr const char* kArchiveField = "archive";
  static constexpr const char* kReportEntry = "report.txt";
  static constexpr const char* kLogEntry = "log.txt";
  static constexpr const char* kSavedDataEntry = "saved_data.xml";
  static constexpr const char* kSettingsEntry = "service_settings.xml";
  static constexpr const char* kArchiveCopyName = "problem_report.zip";
  static constexpr const char* kPlaceholderTag = "no-profile";
  static constexpr const char* kButtonSubject = "Report from the send button";
  static constexpr const char* kAutomaticSubject = "Automatic report after an exception";
  static constexpr const char* kFatalSubject = "Fatal problem";
  static constexpr const char* kFatalWithExceptions = " (with exceptions)";
  static constexpr const char* kFatalWithoutExceptions = " (no exceptions)";
  // Exception sorting: the type keyword, the placeholder type and the two named kinds.
  static constexpr const char* kTypeKeyword = "exception";
  static constexpr const char* kPlaceholderType = "UnknownException";
  static constexpr const char* kFirstKind = "bad_alloc";
  static constexpr const char* kSecondKind = "out_of_range";
  static constexpr const char* kFilteredLabel = "FILTERED";
  static constexpr const char* kHeaderSeparator = " | ";
  // The panel's texts.
  static constexpr const char* kButtonCaption = "Send report";
  static constexpr const char* kSendingCaption = "Sending: ";
};

// Where the report panel sits: the bottom-right corner, or low in the middle (the hub and the
// fight, whose corners hold their own buttons).
enum class SupportPanelPlacement { Corner, LowerMiddle };

class SupportManager : public engine::MonoBehaviour, public ScreenReportService, public StartupSupport {
 public:
  static constexpr double kCountdownSeconds = 20.0;
  static constexpr float kTickSeconds = 1.0f;
  // The newest part of the log a report carries.
  static constexpr std::size_t kMaxLogBytes = std::size_t{4} << 20;
  // A file larger than this stays out of the archive.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
  // Stack traces of this length or shorter are not kept.
  static constexpr std::size_t kShortStack = 40;
  static constexpr float kReportDelaySeconds = 2.0f;
  static constexpr float kLaterReportDelaySeconds = 5.0f;
  static constexpr const char* kDefaultReportAddress = "https://riposte.example/support/report";

  // Read from the support settings document (defaults without it).
  struct Settings {
    float loaderNoVideoSeconds = 20.0f;
    float loaderVideoSeconds = 100.0f;
    float loaderStuckSeconds = 30.0f;
    float buttonDelaySeconds = 30.0f;
    bool keepArchiveInRelease = false;
    bool debugInfoInRelease = false;
    std::string reportAddress = kDefaultReportAddress;
    // Set by the runner before the document is read: the document's address does not replace it.
    bool addressFixed = false;
  };
  static Settings& Config();

  static DateTime StartTime;
  static bool TimerEnabled;
  static bool EnabledInRelease;
  static DateTime LastTick;
  static std::optional<double> Countdown;

  // The leading part of a log message that names its kind: the text before the first ':'
  // (the whole message without one).
  static std::string GetMessageKind(std::string_view message);
  // The exception's type text: the message up to the first blank or ':' after the type keyword;
  // the placeholder type without the keyword.
  static std::string GetExceptionType(std::string_view message);
  // Screens where the countdown does not start: the loader, the start screen and none.
  static bool IsQuietScreen(int screen);
  static engine::Routine RunTimer();
  // Once a process: the settings and switches from the support settings document (defaults
  // without it), then, unless a release build without the release switch, the component on a
  // host object that outlives every scene, its timer running. A second call gives the same host.
  static engine::Ref<engine::GameObject> Setup(pugi::xml_node settings);
  // The settings of the document alone (Setup reads them first).
  static void LoadSettings(pugi::xml_node settings);
  // The three weights and the filter rules of the configuration's support section.
  void ApplyConfig(pugi::xml_node section);
  // The report address: https, or http on the loopback host; any other is refused (logged).
  static bool SetReportAddress(std::string address);
  // The same, kept over the document's address (the runner's own server).
  static bool FixReportAddress(std::string address);
  static constexpr const char* kHostName = "SupportManager";
  static void ResetForTests();

  // The component, null when there is none (a release build without the release switch).
  static SupportManager* Instance();
  // A release build: neither debug mode nor the second developer mode.
  static bool IsEnabled();
  // The profile's id, else the placeholder tag.
  static std::string GetPlayerTag();

  // Whether a player of this login id is in the sampled share for a weight: every one from 0.95
  // on, none at 0.00001 or less, and one with an empty id or on a platform without the
  // keychain always.
  static bool Sampled(float weight, std::string_view userId);
  // Whether a report may go out now; TrySend sends when it may, Send always.
  bool CanSend() const;
  void TrySend(const std::string& subject) override;
  void Send(const std::string& subject);
  // A fatal problem: reported when the component exists and may send, then the game closes
  // once the upload ends; else logged and the game closes at once.
  static void ReportProblem(const std::string& message, const std::exception* exception = nullptr);
  // A fatal problem of the start-up, whose dialog ends the game: reported as above when the
  // component may send (the upload's end closes the game), else left to the dialog. True when
  // a report went out or was already running.
  static bool ReportStartupProblem(const std::string& message);

  // The send button and the panel.
  void SetSendButtonState(bool visible, bool interactable);
  void SetVisible(bool visible);
  bool IsPanelVisible() const override;
  bool ButtonInteractable() const;
  bool PanelShown() const;
  // The panel's objects (made at set-up, on a canvas above the game's).
  const engine::Ref<engine::Button>& SendButton() const { return sendButton_; }
  const engine::Ref<engine::RectTransform>& Layout() const { return layout_; }
  const engine::Ref<engine::Text>& InfoLabel() const { return infoLabel_; }
  SupportPanelPlacement Placement() const { return placement_; }
  void RestartButtonTimer();
  void OnSendClicked();
  bool SkipScreenReport() const override { return false; }
  void SetStatus(bool shown, bool interactive) override { SetSendButtonState(shown, interactive); }
  void RestartStatusJob() override { RestartButtonTimer(); }
  std::array<float, 3> WaitLimits() const override;

  // The log capture (subscribed to the engine's log event while the component lives).
  void OnLogMessage(const std::string& message, const std::string& stack, engine::LogType type);
  void StopPendingSend();
  bool SendPending() const { return pendingSend_.has_value(); }
  // The captured log's newest kMaxLogBytes, cut at a character's start; the view lasts until
  // the next log line.
  std::string LogTail() const { return std::string(LogTailView()); }
  std::string_view LogTailView() const;

  // The report's contents.
  std::string BuildReport(const std::string& subject) const;
  static std::string BuildPlayerInfo();
  // The nickname's part from its first '#' on (the tag that tells equal names apart); the whole
  // nickname without one.
  static std::string NicknameTag(std::string_view nickname);
  std::vector<std::uint8_t> ZipFiles(const std::string& report) const;
  std::string BuildLogText(const std::string& report) const;
  // The header of the first form field; each call counts one more report.
  std::string BuildDeviceInfo();
  static std::string BuildVersionLine();
  static std::string GetVersionText();
  static std::string GetBuildKindText();
  static std::string GetPlatformLabel();
  // Logs the developer information: the player part and, when the build allows, the output
  // of the console's info commands (SetInfoCommands).
  void CollectDebugText();
  // The developer console's info commands run before a problem report (their output reaches
  // the captured log); none until the console gives some.
  void SetInfoCommands(std::vector<std::function<void()>> commands) { infoCommands_ = std::move(commands); }

  // What a post looks like to the manager: the address, the two fields and the two outcomes.
  using Poster = std::function<void(const std::string& address, const std::map<std::string, std::string>& fields,
                                    std::function<void()> done, std::function<void(const std::string&)> failed)>;
  // Null: the web form post.
  void SetPoster(Poster poster) { poster_ = std::move(poster); }

  struct Counts {
    std::int32_t errors = 0, others = 0, filtered = 0, logs = 0, warnings = 0, second = 0, first = 0;
  };
  const Counts& Counters() const { return counts_; }
  bool ProblemReported() const { return problemReported_; }
  bool ErrorReportSent() const { return errorReportSent_; }
  bool ReportStarted() const { return reportStarted_; }
  bool Uploading() const { return uploading_; }
  const std::string& LastSentText() const { return lastSentText_; }
  std::int32_t ReportNumber() const { return reportNumber_; }
  const std::string& InfoText() const { return infoText_; }
  bool ErrorMarkerShown() const;
  bool SendingShown() const;
  static std::string ArchiveCopyPath();
  // The panel follows the screen, the top window and the fight's result.
  void OnScreenChanged(int id);
  void OnTopWindowChanged(const engine::Ref<engine::MonoBehaviour>& window);
  void OnFightResultApplied();

  void OnDestroy() override;

 private:
  void SetupInstance();
  void OnException(const std::string& message, const std::string& stack, bool& filtered);
  engine::Routine DelayedSend(float seconds);
  engine::Routine ButtonTimer(float seconds);
  void SaveArchiveCopy(const std::vector<std::uint8_t>& archive) const;
  void UploadReport(const std::vector<std::uint8_t>& archive);
  void ReportProblemNow(const std::string& message, const std::exception* exception);
  void OnUploadSucceeded(const std::string& info);
  void OnUploadFailed(const std::string& error);
  void ShowSending(const std::string& header);
  void AppendLog(std::string_view text);
  void BuildPanel();
  void Place(SupportPanelPlacement placement);
  void Subscribe();
  void Unsubscribe();

  std::vector<SupportLogFilter> filters_;
  std::string log_;
  Counts counts_;
  std::optional<engine::Coroutine> pendingSend_;
  std::optional<engine::Coroutine> buttonTimer_;
  std::int32_t reportNumber_ = 0;
  int screenId_ = 0;
  bool problemReported_ = false;
  bool errorReportSent_ = false;
  bool reportStarted_ = false;
  bool uploading_ = false;
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::RectTransform> layout_;
  engine::Ref<engine::Button> sendButton_;
  engine::Ref<engine::Image> buttonPlate_;
  engine::Ref<engine::GameObject> sendingArea_;
  engine::Ref<engine::Text> infoLabel_;
  engine::Ref<engine::GameObject> errorMarkerObject_;
  SupportPanelPlacement placement_ = SupportPanelPlacement::Corner;
  int fightResultToken_ = 0;
  std::string infoText_;
  std::string lastSentText_;
  Poster poster_;
  std::vector<std::function<void()>> infoCommands_;
  std::shared_ptr<WebForm> post_;
};

}  // namespace riposte
