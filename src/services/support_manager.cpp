/*
 * Captures the engine's log, counts exceptions by kind and sends problem reports to a configured
 * address. Setup reads the settings and creates one host object that outlives scene changes; its
 * component listens to each log message, and an unfiltered exception may queue a delayed report.
 * Automatic, button and fatal reports all go through Send, which builds an archive and uploads it.
 * The counters, the pending coroutine and the uploading flag decide whether another report may
 * start. After a fatal problem, the end of the upload closes the game, whether it succeeded or
 * failed.
 */
#include "services/support_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "core/screens/screen_manager.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "net/download_address.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "services/game_exit.h"
#include "services/web_form.h"

namespace riposte {

// Set when the program loads and again by Setup, so the timer's running time counts from Setup.
DateTime SupportManager::StartTime = DateTime::UtcNow();
bool SupportManager::TimerEnabled = false;
bool SupportManager::EnabledInRelease = false;
DateTime SupportManager::LastTick;
std::optional<double> SupportManager::Countdown;

namespace {

using Names = SupportReportNames;

engine::Ref<engine::GameObject>& HostSlot() {
  static engine::Ref<engine::GameObject> host;
  return host;
}

engine::Ref<SupportManager>& SupportManagerInstanceSlot() {
  static engine::Ref<SupportManager> instance;
  return instance;
}

// Lower-cases both sides, so the position belongs to the lowered text; the callers only compare it
// with npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view part) {
  return StringUtils::ToLowerText(text).find(StringUtils::ToLowerText(part));
}

// Elements and attributes of the report part of the support settings document.
constexpr const char* kReleaseElement = "release";
constexpr const char* kArchiveAttribute = "archive";
constexpr const char* kDebugInfoAttribute = "debugInfo";
constexpr const char* kButtonElement = "button";
constexpr const char* kDelayAttribute = "delay";
constexpr const char* kLoaderElement = "loader";
constexpr const char* kNoVideoAttribute = "noVideo";
constexpr const char* kVideoAttribute = "video";
constexpr const char* kStuckAttribute = "stuck";
constexpr const char* kReportElement = "report";
constexpr const char* kAddressAttribute = "address";

// The fallback loses its fraction too: 2.5 goes in as 2.
float SecondsOf(pugi::xml_node node, const char* attribute, float fallback) {
  // Read as whole seconds, kept as a float.
  return static_cast<float>(XmlUtils::GetInt(node.attribute(attribute), static_cast<int>(fallback)));
}

}  // namespace

SupportManager::Settings& SupportManager::Config() {
  static Settings settings;
  return settings;
}

std::string SupportManager::GetMessageKind(std::string_view message) {
  return std::string(SupportLogFilter::MessageKind(message));
}

std::string SupportManager::GetExceptionType(std::string_view message) {
  return SupportSettings::ExceptionType(message, Names::kTypeKeyword, Names::kPlaceholderType);
}

// Screens on which the countdown does not begin. RunTimer also assumes 10 while there is no screen
// manager, so the countdown cannot begin before one exists.
bool SupportManager::IsQuietScreen(int screen) { return screen == 0 || screen == 1 || screen == 10; }

// Ends at once unless the timer is switched on and the build is a debug one, has the second
// switch, or is allowed in release. Otherwise it logs a line per tick until the countdown runs
// out.
engine::Routine SupportManager::RunTimer() {
  if (!TimerEnabled) co_return;
  if (!BuildConfig::IsDebugMode() && !BuildConfig::IsSecondSwitch() && !EnabledInRelease) co_return;
  for (;;) {
    LastTick = DateTime::UtcNow();
    const ScreenManager* screens = ScreenManager::Existing();
    const int screen = screens ? screens->State().current : 10;
    // Armed once, on the first tick that finds a screen outside the quiet ones; returning to a
    // quiet screen afterwards does not pause it.
    if (!Countdown && !IsQuietScreen(screen)) Countdown = kCountdownSeconds;
    co_yield engine::WaitForSeconds{kTickSeconds};
    const DateTime now = DateTime::UtcNow();
    const double sinceStart = (now - StartTime).TotalSeconds();
    const double sinceTick = (now - LastTick).TotalSeconds();
    Log::Info("Support timer: " + engine::FormatDouble(sinceStart) + " s running, last tick " +
              engine::FormatDouble(sinceTick) + " s");
    // Subtracts the measured time, not the nominal tick, so a stalled frame counts in full: 20
    // seconds left and a tick that took 12.5 leave 7.5, and another such tick ends the timer.
    if (Countdown) {
      *Countdown -= sinceTick;
      if (*Countdown <= 0.0) co_return;
    }
  }
}

void SupportManager::LoadSettings(pugi::xml_node settings) {
  // An empty node is passed on when there are no settings; reading an attribute of an empty pugi
  // node yields an empty attribute, so both switches take their false fallback.
  const pugi::xml_node timer = settings ? settings.child(SupportSettings::kTimer) : pugi::xml_node();
  TimerEnabled = XmlUtils::ParseBool(timer.attribute(SupportSettings::kTimerEnabled), false);
  EnabledInRelease = XmlUtils::ParseBool(timer.attribute(SupportSettings::kTimerInRelease), false);
  Settings& config = Config();
  Settings fresh;
  // Loading starts again from the defaults, so nothing from an earlier document lingers. Only an
  // address set through FixReportAddress is carried over.
  if (config.addressFixed) {
    fresh.reportAddress = config.reportAddress;
    fresh.addressFixed = true;
  }
  config = std::move(fresh);
  if (!settings) {
    Log::Error("The support settings are missing; the defaults apply");
    return;
  }
  const pugi::xml_node release = settings.child(kReleaseElement);
  config.keepArchiveInRelease = XmlUtils::ParseBool(release.attribute(kArchiveAttribute), false);
  config.debugInfoInRelease = XmlUtils::ParseBool(release.attribute(kDebugInfoAttribute), false);
  // The config was just reset, so the value passed as fallback here and for the loader's times is
  // the built-in default.
  config.buttonDelaySeconds = SecondsOf(settings.child(kButtonElement), kDelayAttribute, config.buttonDelaySeconds);
  const pugi::xml_node loader = settings.child(kLoaderElement);
  config.loaderNoVideoSeconds = SecondsOf(loader, kNoVideoAttribute, config.loaderNoVideoSeconds);
  config.loaderVideoSeconds = SecondsOf(loader, kVideoAttribute, config.loaderVideoSeconds);
  config.loaderStuckSeconds = SecondsOf(loader, kStuckAttribute, config.loaderStuckSeconds);
  const pugi::xml_attribute address = settings.child(kReportElement).attribute(kAddressAttribute);
  // A refused address is logged and leaves the default in place; the rest of the document is still
  // read.
  if (address && !config.addressFixed) SetReportAddress(address.value());
  SupportSettings::ReadRates(settings);
}

bool SupportManager::SetReportAddress(std::string address) {
  bool fit = false;
  try {
    // Parsed only for its exception: an address the parser rejects by throwing is refused below
    // like one with an unfit scheme.
    const DownloadAddress parsed(address);
    const std::string lower = StringUtils::ToLowerText(address);
    fit = lower.starts_with("https://") ||
          (lower.starts_with("http://") && (lower.starts_with("http://127.0.0.1") ||
                                            lower.starts_with("http://localhost") ||
                                            lower.starts_with("http://[::1]")));
    (void)parsed;
  } catch (const std::exception&) {
    fit = false;
  }
  if (!fit) {
    Log::Error("The problem report address is refused (https, or http on this machine): " + address);
    return false;
  }
  Config().reportAddress = std::move(address);
  return true;
}

// The mark is set only after the address was accepted, so a refused one does not stop the settings
// from supplying theirs.
bool SupportManager::FixReportAddress(std::string address) {
  if (!SetReportAddress(std::move(address))) return false;
  Config().addressFixed = true;
  return true;
}

engine::Ref<engine::GameObject> SupportManager::Setup(pugi::xml_node settings) {
  // A second call returns the existing host and ignores its settings.
  if (HostSlot()) return HostSlot();
  StartTime = DateTime::UtcNow();
  LastTick = DateTime();
  Countdown.reset();
  LoadSettings(settings);
  // IsEnabled is true in a release build, so this stops there unless the settings allow it. It has
  // to follow LoadSettings, which fills EnabledInRelease. Instance() then stays null, and the
  // callers must cope with that.
  if (IsEnabled() && !EnabledInRelease) return nullptr;
  engine::Ref<engine::GameObject> host = engine::GameObject::Create(kHostName);
  engine::Object::DontDestroyOnLoad(host);
  engine::Ref<SupportManager> manager = host->AddComponent<SupportManager>();
  // Both slots are filled before the component is set up, so code running during the set-up
  // already finds it through Instance().
  HostSlot() = host;
  SupportManagerInstanceSlot() = manager;
  manager->SetupInstance();
  manager->ApplyConfig(settings);
  return host;
}

void SupportManager::SetupInstance() {
  // Filters are read before the log handler is added, so the first message already meets them.
  // ApplyConfig reads them again with the real section.
  SupportSettings::ReadFilters(pugi::xml_node(), filters_);
  engine::Application::logMessageReceived().Add(this, &SupportManager::OnLogMessage);
  Subscribe();
  // Reserves 1,048,576 bytes up front, so the frequent appends seldom have to move the text.
  log_.reserve(std::size_t{1} << 20);
  infoText_.clear();
  BuildPanel();
  SetSendButtonState(false, false);
  SetVisible(!IsEnabled());
  // Started in any case; the routine itself ends when the timer is off.
  StartCoroutine(RunTimer());
}

void SupportManager::ApplyConfig(pugi::xml_node section) {
  // An empty section leaves the rates as they are, while the filters are read either way.
  if (section) SupportSettings::ReadRates(section);
  SupportSettings::ReadFilters(section, filters_);
}

void SupportManager::OnDestroy() {
  // The engine's event would otherwise go on calling a destroyed component.
  engine::Application::logMessageReceived().RemoveAll(this);
  Unsubscribe();
  if (post_) post_->Dispose();
  // Clears the slot only if it still holds this component, so a late destruction cannot remove a
  // newer one.
  if (SupportManagerInstanceSlot().get() == this) SupportManagerInstanceSlot() = nullptr;
}

void SupportManager::ResetForTests() {
  // Destroyed at once rather than at the end of the frame, so no old log handler runs into the
  // next test. The fixed address is dropped below with the settings.
  if (HostSlot()) engine::Object::DestroyImmediate(HostSlot());
  HostSlot() = nullptr;
  SupportManagerInstanceSlot() = nullptr;
  StartTime = DateTime::UtcNow();
  TimerEnabled = false;
  EnabledInRelease = false;
  LastTick = DateTime();
  Countdown.reset();
  Config() = Settings();
}

SupportManager* SupportManager::Instance() {
  return SupportManagerInstanceSlot().get();
}

// True for a build with neither debug mode nor the second switch. It says which sending rules
// apply, not whether a manager exists.
bool SupportManager::IsEnabled() { return !BuildConfig::IsDebugMode() && !BuildConfig::IsSecondSwitch(); }

std::array<float, 3> SupportManager::WaitLimits() const {
  const Settings& config = Config();
  return {config.loaderNoVideoSeconds, config.loaderVideoSeconds, config.loaderStuckSeconds};
}

// --- sending rules ---

bool SupportManager::CanSend() const {
  // Builds with debug mode or the second switch skip both the once-only rule and the sampling.
  if (!IsEnabled()) return true;
  if (errorReportSent_) return false;
  const SupportRates& rates = SupportRates::Current();
  float weight = 0.0f;
  // The gravest kind seen picks the weight, and a graver kind never weighs less than a lighter
  // one. With rates 0.1, 0.5 and 0.2, a first-kind exception gets 0.5 and one of the others 0.2.
  // Without any counted exception nothing may be sent.
  if (counts_.first >= 1) {
    weight = std::max({rates.first, rates.second, rates.third});
  } else if (counts_.second >= 1) {
    weight = std::max(rates.second, rates.third);
  } else if (counts_.others >= 1) {
    weight = rates.third;
  } else {
    return false;
  }
  std::string user;
  if (GameData::Exists()) user = GameData::Instance().GetUserStorage().GetUserId().value_or("");
  return Sampled(weight, user);
}

bool SupportManager::Sampled(float weight, std::string_view userId) {
  // Near-zero weights mean nobody and weights from 0.95 mean everybody. What lies between keeps
  // the modulus below within 10526 and about a billion, which fits 32 bits.
  if (weight <= 0.00001f) return false;
  if (weight >= 0.95f) return true;
  // Without the keychain the login id does not last across installs: every player is sampled.
  if (!DeviceInfo::KeychainSupported()) return true;
  if (userId.empty()) return true;
  // The 32-bit FNV-1a hash of the id, wrapping on overflow. It depends on the id alone, so a
  // player gets the same answer each time for the same weight.
  std::uint32_t hash = 0x811C9DC5u;
  for (const unsigned char ch : userId) {
    hash ^= ch;
    hash *= 0x01000193u;
  }
  // The modulus is 10000 divided by the weight: 0.25 gives 40000, and 10001 of its 40000
  // remainders pass, about a quarter of the players.
  const double share = (1.0 / std::fabs(static_cast<double>(weight))) * 10000.0;
  const auto modulus = static_cast<std::uint32_t>(share);
  if (modulus == 0) return hash < 10001u;
  return hash % modulus < 10001u;
}

void SupportManager::TrySend(const std::string& subject) {
  if (CanSend()) Send(subject);
}

// Does not ask CanSend itself; whoever calls it has to decide first.
void SupportManager::Send(const std::string& subject) {
  CollectDebugText();
  const std::string report = BuildReport(subject);
  const std::vector<std::uint8_t> archive = ZipFiles(report);
  // A local copy is kept in debug builds, and in release only when the settings ask for it.
  if (!IsEnabled() || Config().keepArchiveInRelease) SaveArchiveCopy(archive);
  UploadReport(archive);
}

void SupportManager::UploadReport(const std::vector<std::uint8_t>& archive) {
  // A queued automatic report would repeat what this one already carries.
  StopPendingSend();
  reportStarted_ = true;
  // Set before posting, so a poster that calls back immediately still leaves the flag cleared.
  uploading_ = true;
  if (counts_.others > 0 || counts_.second > 0 || counts_.first > 0) {
    // Marked when the upload begins, not when it succeeds: in release a failed upload also uses up
    // the one error report.
    errorReportSent_ = true;
    if (errorMarkerObject_) errorMarkerObject_->SetActive(true);
  }
  const std::string header = BuildDeviceInfo();
  const std::string info = BuildVersionLine() + header;
  std::map<std::string, std::string> fields;
  fields[Names::kInfoField] = info;
  // The archive is binary, so it travels as Base64 text, four characters for every three bytes.
  fields[Names::kArchiveField] = StringUtils::ToBase64(
      std::string_view(reinterpret_cast<const char*>(archive.data()), archive.size()));
  engine::Ref<SupportManager> self(this);
  // Holds its own reference and a copy of the text, since the locals are gone by the time the
  // upload ends.
  auto done = [self, info] {
    if (self) self->OnUploadSucceeded(info);
  };
  auto failed = [self](const std::string& error) {
    if (self) self->OnUploadFailed(error);
  };
  if (poster_) {
    poster_(Config().reportAddress, fields, std::move(done), std::move(failed));
  } else {
    // Kept so that OnDestroy can dispose of a running request; an injected poster leaves this
    // member untouched.
    post_ = WebForm::Post(Config().reportAddress, fields, std::move(done), std::move(failed));
  }
  ShowSending(header);
  SetSendButtonState(true, false);
  RestartButtonTimer();
}

void SupportManager::OnUploadSucceeded(const std::string& info) {
  uploading_ = false;
  // Read back through LastSentText, which puts it into the support metadata as the last report.
  lastSentText_ = info;
  Log::Info("The problem report was sent");
  if (problemReported_) GameExit::Quit();
}

void SupportManager::OnUploadFailed(const std::string& error) {
  uploading_ = false;
  Log::Error("The problem report could not be sent: " + error);
  // A failed upload must close the game as well, or a fatal problem would leave it running.
  if (problemReported_) GameExit::Quit();
}

void SupportManager::ShowSending(const std::string& header) {
  if (sendingArea_) sendingArea_->SetActive(true);
  const std::string caption = Names::kSendingCaption;
  const std::size_t at = header.find(Names::kHeaderSeparator);
  if (at == std::string::npos) {
    infoText_ = caption + header;
  } else {
    // Breaks the line just after the character where the separator was found: a match at 4 keeps
    // five characters on the first line.
    infoText_ = caption + header.substr(0, at + 1) + "\n" + header.substr(at + 1);
  }
  if (infoLabel_) infoLabel_->set_text(infoText_);
}

// Ends in closing the game either way: after the upload when a report may go out, at once when
// not. The fatal mark is set before either path.
void SupportManager::ReportProblem(const std::string& message, const std::exception* exception) {
  GameExit::MarkFatalProblem();
  SupportManager* manager = Instance();
  if (manager && manager->CanSend()) {
    manager->ReportProblemNow(message, exception);
    return;
  }
  Log::Error("Fatal problem: " + message);
  if (exception) Log::Exception(*exception);
  GameExit::Quit();
}

bool SupportManager::ReportStartupProblem(const std::string& message) {
  SupportManager* manager = Instance();
  // Unlike ReportProblem this does not close the game when no report can go out; false leaves that
  // decision to the caller.
  if (!manager || !manager->CanSend()) {
    Log::Info("The start-up's fatal problem goes out without a report: " + message);
    return false;
  }
  ReportProblem(message);
  return true;
}

void SupportManager::ReportProblemNow(const std::string& message, const std::exception* exception) {
  // Set first, so an upload that is already running closes the game when it ends.
  problemReported_ = true;
  Log::Error("Fatal problem: " + message);
  if (exception) Log::Exception(*exception);
  // Stopped after the logging, because an exception logged above may come back through
  // OnLogMessage and queue an automatic report.
  StopPendingSend();
  // The running upload closes the game when it ends.
  if (uploading_) return;
  // Counted after the logging for the same reason; it only chooses the wording of the subject.
  const bool exceptions = counts_.others > 0 || counts_.second > 0 || counts_.first > 0;
  Send(std::string(Names::kFatalSubject) + (exceptions ? Names::kFatalWithExceptions : Names::kFatalWithoutExceptions));
}

// --- the send button ---

engine::Routine SupportManager::ButtonTimer(float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  SetSendButtonState(true, true);
  // The routine is over, so its handle is dropped and RestartButtonTimer has nothing finished to
  // stop.
  buttonTimer_.reset();
}

void SupportManager::RestartButtonTimer() {
  // Only one timer runs at a time; a restart begins the full delay again.
  if (buttonTimer_) StopCoroutine(*buttonTimer_);
  buttonTimer_ = StartCoroutine(ButtonTimer(Config().buttonDelaySeconds));
}

void SupportManager::OnSendClicked() {
  if (CanSend()) Send(Names::kButtonSubject);
  // Done even when nothing was sent, so each click starts the delay again.
  SetSendButtonState(true, false);
  RestartButtonTimer();
}

// --- log capture ---

void SupportManager::AppendLog(std::string_view text) {
  // With a bound of 800 bytes the text may grow to 900; the first append beyond that cuts it back
  // to the newest 800.
  log_.append(text);
  // Keep the newest part: drop the oldest once an eighth over the bound, so trims are rare.
  if (log_.size() > kMaxLogBytes + kMaxLogBytes / 8) log_.erase(0, log_.size() - kMaxLogBytes);
}

std::string_view SupportManager::LogTailView() const {
  // The result points into the log's own storage and holds only until the next append.
  const std::string_view log = log_;
  if (log.size() <= kMaxLogBytes) return log;
  // Leaves out the surplus AppendLog tolerates: 850 bytes under a bound of 800 start at 50. The
  // loop then steps over UTF-8 continuation bytes, those of the form 10xxxxxx.
  std::size_t from = log.size() - kMaxLogBytes;
  // Never start inside a character.
  while (from < log.size() && (static_cast<unsigned char>(log[from]) & 0xC0u) == 0x80u) ++from;
  return log.substr(from);
}

void SupportManager::OnLogMessage(const std::string& message, const std::string& stack, engine::LogType type) {
  bool filtered = false;
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Assert:
      ++counts_.errors;
      break;
    case engine::LogType::Warning:
      ++counts_.warnings;
      break;
    case engine::LogType::Log:
      ++counts_.logs;
      break;
    case engine::LogType::Exception:
      // Exceptions do not raise the error count; OnException sorts them into its own counters and
      // reports whether a filter matched.
      OnException(message, stack, filtered);
      break;
  }
  const std::string label =
      filtered ? std::string(Names::kFilteredLabel) : StringUtils::ToUpperText(engine::ToString(type));
  std::string entry;
  // The 4 covers the two brackets, the space and the line end; an appended stack may still make
  // the text grow.
  entry.reserve(message.size() + label.size() + 4);
  entry += '[';
  entry += label;
  entry += "] ";
  entry += message;
  // Only exceptions bring their stack, and only one longer than the short limit.
  if (type == engine::LogType::Exception && stack.size() > kShortStack) {
    entry += "\n  ";
    entry += stack;
  }
  entry += '\n';
  AppendLog(entry);
}

void SupportManager::OnException(const std::string& message, const std::string& stack, bool& filtered) {
  const std::string type = GetExceptionType(message);
  // The first matching filter ends the work: the exception counts as filtered alone and cannot
  // trigger a report.
  for (const SupportLogFilter& filter : filters_) {
    if (filter.Matches(type, stack, message)) {
      filtered = true;
      ++counts_.filtered;
      return;
    }
  }
  // Tested in order, so a type containing both kind texts counts as the first.
  if (FindIgnoringCase(type, Names::kFirstKind) != std::string::npos) {
    ++counts_.first;
  } else if (FindIgnoringCase(type, Names::kSecondKind) != std::string::npos) {
    ++counts_.second;
  } else {
    ++counts_.others;
  }
  // The counters must be raised before this, since in release CanSend refuses while they are all
  // zero. Exceptions arriving while a report is queued add to the counts without queuing another.
  if (pendingSend_ || !CanSend()) return;
  // The later delay applies only in builds exempt from the once-only rule, because elsewhere
  // CanSend has already refused after the first error report.
  pendingSend_ = StartCoroutine(DelayedSend(errorReportSent_ ? kLaterReportDelaySeconds : kReportDelaySeconds));
}

engine::Routine SupportManager::DelayedSend(float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  // Cleared before Send, whose StopPendingSend would otherwise stop the very routine that is
  // running.
  pendingSend_.reset();
  // If another upload is under way this report is dropped, not put off; a later exception can
  // queue a new one.
  if (!uploading_) Send(Names::kAutomaticSubject);
}

void SupportManager::StopPendingSend() {
  if (!pendingSend_) return;
  StopCoroutine(*pendingSend_);
  pendingSend_.reset();
}

}  // namespace riposte
