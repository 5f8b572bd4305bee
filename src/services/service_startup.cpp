#include "services/service_startup.h"

#include <memory>
#include <string>

#include "core/features/platform_identity.h"
#include "core/startup/app_root.h"
#include "core/startup/startup_host.h"
#include "data/settings_reader.h"
#include "foundation/log.h"
#include "foundation/secrets_file.h"
#include "services/event_recorder.h"
#include "services/start_reply_handler.h"

namespace riposte {
namespace {

std::string IdentityText() {
  try {
    return PlatformIdentity::IsSupported() ? PlatformIdentity::GetPlayerKey() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void ServiceStartup::OnSettingsRead(bool ok, Done done) {
  Log::Info(ok ? "Service start-up: the settings are read" : "Service start-up: the settings could not be read");
  // The requester hears the end once, whichever way the start-up goes.
  auto once = std::make_shared<Done>(std::move(done));
  auto finish = [once] {
    if (Done callback = std::exchange(*once, nullptr)) callback();
  };
  if (!ok) {
    const std::string message(kFatalMessage);
    auto host = StartupHost::Current();
    host->ShowFatalError(message, [message] { AppRoot::Terminate(message); });
    host->ReportProblem(message);
    finish();
    return;
  }
  CopySettings();
  InitAnalytics();
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.Report();
  recorder.StartSession();
  SendStartRequest([finish](const StartReply& reply) {
    Log::Info(reply.valid ? "Service start-up: the start reply is in" : "Service start-up: no valid start reply");
    finish();
  });
}

void ServiceStartup::CopySettings() {
  const BackOfficeSettings& settings = SettingsReader::Instance().backOffice();
  if (settings.hasService) {
    Analytics::SetMainAddress(settings.mainAddress);
    Analytics::SetSecondAddress(settings.secondAddress);
  }
  if (settings.hasStatus) Analytics::SetStatusCheckAddress(settings.statusAddress);
  if (settings.hasBackup) {
    Analytics::SetBackupUploadAddress(settings.backupAddress);
    Analytics::SetBackupCheckAddress(settings.backupCheckAddress);
    Analytics::SetBackupCheckDelay(settings.backupDelay);
  }
}

void ServiceStartup::InitAnalytics() {
  if (Analytics::Current().signingInitialised) return;
  std::string salt = SecretsFile::Text(kSaltEntry);
  if (salt.empty()) {
    // Without the entry the forms keep the request secret; the service will refuse them.
    Log::Error("Service start-up: the secrets file has no signing salt; the forms keep the request secret");
    return;
  }
  Analytics::Init(std::move(salt), 0, 0);
}

void ServiceStartup::SendStartRequest(std::function<void(const StartReply&)> onReply) {
  StartReplyHandler::Requester requester = std::move(onReply);
  // A game whose settings name no service (an offline start) sends nothing; the reply is a
  // failed one.
  if (Analytics::Current().mainAddress.empty()) {
    Log::Info("Service start-up: no service address, no start request");
    StartReplyHandler::Handle(false, std::string(kNoAddressText), std::any(requester));
    return;
  }
  Log::Info("Service start-up: the start request goes out");
  Analytics::SendStartRequest(
      IdentityText(),
      [requester = std::move(requester)](bool success, const std::string& text, const std::any&) {
        StartReplyHandler::Handle(success, text, std::any(requester));
      },
      {});
}

}  // namespace riposte
