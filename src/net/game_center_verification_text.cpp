#include "net/game_center_verification_text.h"

#include <exception>

#include "foundation/json/json.h"

namespace riposte {

bool GameCenterVerificationText::IsComplete(std::string_view text) {
  if (text.empty() || text.size() > kMaxBytes) return false;
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const std::exception&) {
    return false;
  }
  if (!root || !root->IsObject()) return false;
  for (const char* key : {"public_key_url", "timestamp", "signature", "salt", "player_id", "app_bundle_id"}) {
    if (!root->HasKey(key)) return false;
    const JsonNode::Ptr value = root->Get(key);
    const bool number = value->IsNumber() && std::string_view(key) == "timestamp";
    if (!(value->IsString() || number) || value->Value().empty()) return false;
  }
  return true;
}

}  // namespace riposte
