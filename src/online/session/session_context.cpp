/*
 * Forwards the session's questions and log lines to the game's shared objects. Nothing is cached
 * here, so each call reads the values of that moment.
 */
#include "online/session/session_context.h"

#include "online/online_services.h"
#include "core/system/channel_log.h"
#include "data/settings_reader.h"
#include "foundation/job_runner.h"
#include "online/online_hosts.h"
#include "online/session/server_session.h"
#include "profile/game_data.h"

namespace riposte {

SessionHost& SessionHost::Current() {
  // The host is dereferenced unchecked, so the online hosts need their session set before the
  // first call.
  return *OnlineHosts::Current().session;
}

namespace session_context {

std::string UserId() {
  // Tested before Instance() is used, so a caller that runs before the game data exists gets an
  // empty id.
  if (!GameData::Exists()) return {};
  return GameData::Instance().GetUserId().value_or("");
}

Versions ProtocolVersions() {
  Versions v;
  v.minimum = OnlineServices::Current().MinProtocolVersion();
  v.current = OnlineServices::Current().CurrentProtocolVersion();
  // The announced version comes from the settings, the other three values from the online
  // services.
  v.announced = SettingsReader::Instance().serverVersion();
  v.supported = OnlineServices::Current().IsServerVersionSupported();
  return v;
}

void Debug(const std::string& text) { ChannelLog::InfoDebug(text, {ServerSession::kLogChannel}); }
void Info(const std::string& text) { ChannelLog::Info(text, {ServerSession::kLogChannel}); }
void Error(const std::string& text) { ChannelLog::Error(text, {ServerSession::kLogChannel}); }

IJobRunner& DefaultRunner() { return *JobRunner::Instance(); }

}  // namespace session_context
}  // namespace riposte
