/*
 * Reads one text out of a JSON reply; the different ways a reply can be unusable give the same
 * empty value, so a caller cannot tell them apart.
 */
#include "services/facebook_user_info.h"

#include <exception>

#include "foundation/json/json.h"

namespace riposte {

FacebookUserInfo FacebookUserInfo::FromReply(std::string_view raw) {
  if (raw.size() > kMaxReplyBytes) return {};
  JsonNode::Ptr root;
  try {
    root = Json::Parse(raw);
  } catch (const std::exception&) {
    return {};
  }
  if (!root || !root->IsObject() || !root->HasKey(kKey)) return {};
  const JsonNode::Ptr value = root->Get(kKey);
  // A number is accepted and kept as its text.
  if (!value || !(value->IsString() || value->IsNumber())) return {};
  return FacebookUserInfo{value->Value()};
}

}  // namespace riposte
