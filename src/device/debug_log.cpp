#include "device/debug_log.h"

#include "device/file_utils.h"
#include "device/local_time_text.h"
#include "device/internal/storage_paths.h"
#include "platform/engine/application.h"
#include "platform/engine/system_info.h"
#include "platform/native/smtp.h"

namespace riposte {

namespace {

struct DebugLogState {
  std::optional<std::string> file_path;
  bool handler_added = false;
  DebugLog::MailSettings mail;
};

DebugLogState& SharedDebugLogState() {
  static DebugLogState state;
  return state;
}

// The handler's identity, so ResetForTests can take it off again.
struct HandlerTag {};
const HandlerTag kHandlerTag;

const char* LevelName(DebugLogLevel level) {
  switch (level) {
    case DebugLogLevel::Info:
      return "INFO";
    case DebugLogLevel::Warning:
      return "WARN";
    case DebugLogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

}  // namespace

void DebugLog::SetEnabled(bool on) {
  if (on == IsEnabled()) return;
  DiagnosticSwitches::SetDeveloperLog(on);
  if (on) StartFile();
}

void DebugLog::StartFile() {
  if (SharedDebugLogState().file_path) return;
  if (!SharedDebugLogState().handler_added) {
    engine::Application::logMessageReceived().Add(
        &kHandlerTag, [](const std::string& message, const std::string& stack,
                         engine::LogType type) { OnEngineLog(message, stack, type); });
    SharedDebugLogState().handler_added = true;
  }
  const std::string name = engine::Format("debug_log_{0}.txt", LocalTimeText::FileStamp());
  const std::string path = StoragePaths::RootFolder() + "/" + name;
  // The root may not exist yet on a fresh install: create it rather than fail the switch.
  FileUtils::SaveText(path, "");
  SharedDebugLogState().file_path = path;
}

void DebugLog::OnEngineLog(const std::string& message, const std::string& stack,
                           engine::LogType type) {
  const int t = static_cast<int>(type);
  if (t > 4) return;
  DebugLogLevel level = DebugLogLevel::Error;  // error, assert, exception
  if (type == engine::LogType::Log) level = DebugLogLevel::Info;
  if (type == engine::LogType::Warning) level = DebugLogLevel::Warning;
  WriteLine(level, message + " | " + stack);
}

void DebugLog::WriteLine(DebugLogLevel level, std::string_view text) {
  if (text.empty() || !IsEnabled() || !SharedDebugLogState().file_path) return;
  const std::string entry =
      engine::Format("{0} [{1}] {2}\n", LocalTimeText::Stamp(), LevelName(level), text);
  FileUtils::SaveText(*SharedDebugLogState().file_path, entry, false);
}

void DebugLog::MailLogFile(const std::string& recipients, const std::string& sender_name) {
  if (!SharedDebugLogState().file_path) return;
  const MailSettings& settings = SharedDebugLogState().mail;
  native::MailMessage mail;
  mail.from = {settings.sender_address, sender_name};
  mail.AddRecipients(recipients);
  mail.attachments.push_back({*SharedDebugLogState().file_path});
  mail.subject = engine::Format("Debug log of {0} ({1}, {2}, {3})",
                                engine::SystemInfo::deviceModel(), engine::SystemInfo::deviceName(),
                                engine::ToString(engine::SystemInfo::deviceType()),
                                engine::SystemInfo::deviceUniqueIdentifier());
  mail.body = "The debug log of this device is attached.";
  native::SmtpClient client(settings.server, kMailPort);
  client.set_enableSsl(true);
  client.SetCredentials(settings.sender_address, settings.password);
  client.Send(mail);
  engine::Debug::Log("Debug log mailed");
}

const std::optional<std::string>& DebugLog::FilePath() {
  return SharedDebugLogState().file_path;
}

void DebugLog::SetMailSettings(MailSettings settings) {
  SharedDebugLogState().mail = std::move(settings);
}

void DebugLog::ResetForTests() {
  engine::Application::logMessageReceived().RemoveAll(&kHandlerTag);
  SharedDebugLogState() = DebugLogState();
  DiagnosticSwitches::SetDeveloperLog(false);
}

}  // namespace riposte
