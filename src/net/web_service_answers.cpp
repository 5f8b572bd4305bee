// The readers of the web service's answers: the texts and the table rows a server sends.
#include <stdexcept>
#include <string>

#include "foundation/json/json.h"
#include "foundation/text/string_utils.h"
#include "net/internal/web_service.h"

namespace riposte {

std::string WebService::UnescapeText(std::optional<std::string_view> text) {
  if (!text || text->empty()) return {};
  std::string out = StringUtils::ReplaceAll(std::string(*text), "\\n", "\n");
  out = StringUtils::ReplaceAll(std::move(out), kAnswerEscaped, kAnswerPlain);
  return StringUtils::ReplaceAll(std::move(out), "\\\\", "\\");
}

QueryResult WebService::ReadQueryAnswer(std::string text, const WebQuery& query) {
  auto root = Json::Parse(StringUtils::ReplaceAll(std::move(text), kAnswerEscaped, kAnswerPlain));
  const std::string error =
      root ? JsonNode::ToStringValue(root->Get(ServiceReply::kErrorKey)).value_or(std::string())
           : std::string();
  if (!error.empty()) throw std::runtime_error(error);
  return QueryResult(root ? root->Get(kRowsKey) : nullptr, query);
}

}  // namespace riposte
