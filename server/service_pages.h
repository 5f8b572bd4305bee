#pragma once
// The back office's pages on the HTTP front: a signed form posted to kServicePath is checked
// the way the service checks it (the fields but the signature sorted by name, "name=value"
// joined, the salt appended, MD5 in lower-case hex), and kTimePath answers the server's time
// in the service's status reply. A journal chunk (a form with the kind and text fields) is
// answered with the status its caller gives (the script's), when its signature holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte::game_server {

struct ServiceForm {
  std::vector<std::pair<std::string, std::string>> fields;  // as received, the signature too
  bool signature_ok = false;
  bool chunk = false;
  std::string status;  // of the answer
};

struct ServicePages {
  static constexpr std::string_view kServicePath = "/service";
  static constexpr std::string_view kTimePath = "/service/time";
  // Problem reports (report_page.h).
  static constexpr std::string_view kReportPath = "/service/report";
  // The service settings document a run serves (GameServer::ServeFile) for the game to ask.
  static constexpr std::string_view kSettingsPath = "/service/settings.xml";
  static constexpr std::string_view kSignatureField = "sig";
  static constexpr std::size_t kMaxFields = 1024;
  static constexpr std::string_view kChunkKindField = "kind";
  static constexpr std::string_view kChunkTextField = "text";
  static constexpr std::string_view kConfirmedStatus = "ok";

  // application/x-www-form-urlencoded; none for a body with too many fields or a bad escape.
  static bool ParseForm(std::string_view body, std::vector<std::pair<std::string, std::string>>& fields);
  static std::string Signature(const std::vector<std::pair<std::string, std::string>>& fields,
                               std::string_view salt);
  // The start request's marker field and value.
  static constexpr std::string_view kActionField = "action";
  static constexpr std::string_view kStartAction = "start";

  // The reply to a posted form, and what it recorded; a signed chunk gets `chunk_status`, a
  // signed start form the scripted start reply (when there is one).
  static std::string AnswerForm(std::string_view body, std::string_view salt, ServiceForm& form,
                                std::string_view chunk_status = kConfirmedStatus,
                                std::string_view startReply = {});
  static bool IsChunk(const std::vector<std::pair<std::string, std::string>>& fields);
  static std::string TimeAnswer(std::int64_t now_ms);
};

}  // namespace riposte::game_server
