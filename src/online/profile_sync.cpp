// The service half of the client profile: the upload at login, the public-profile requests one
// at a time, and another player's fighter built on the base definition.
#include "online/profile_sync.h"

#include <optional>
#include <string>

#include "content/items/shop_catalog.h"
#include "core/services/game_content.h"
#include "core/system/compression.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/json/json_node.h"
#include "foundation/log.h"
#include "online/online_features.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/server_error_dialog.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"

namespace riposte {
namespace {

using Names = ClientProfileNames;

// The default sender. Its -1 without a client tells RequestPublicPlayer that the handler was
// dropped uncalled, so the busy flag must be cleared there.
std::int32_t SendThroughClient(std::string_view command, const protocol::Message& message,
                               ProfileSync::AnswerHandler handler, std::any userState) {
  const std::shared_ptr<OnlineClient> client = OnlineClient::Existing();
  if (!client) {
    Log::Error("No online client to send " + std::string(command));
    return -1;
  }
  return client->SendRequest(command, message, std::move(handler), std::move(userState),
                             client->TimeoutFor(command, std::nullopt));
}

}  // namespace

ProfileSync::ProfileSync() : sender_(SendThroughClient) {}

// Keeps sender_ callable: Upload and RequestPublicPlayer call it unchecked, and an empty
// std::function would throw.
void ProfileSync::SetSender(Sender sender) { sender_ = sender ? std::move(sender) : Sender(SendThroughClient); }

void ProfileSync::ScheduleUpload(bool now) {
  if (now) Upload();
}

// The items member is written even when it stays empty, so without a profile the document still
// carries its version and time beside an empty list.
std::string ProfileSync::BuildDocumentText() {
  const auto document = JsonObject::New();
  document->Set(Names::kVersion, JsonNode::FromInt(Names::kCurrentVersion));
  document->Set(Names::kUploadTime, JsonNode::FromLong(OnlineClient::ServerNowSeconds()));
  const auto items = JsonArray::New();
  if (const auto& profile = GameData::Profile()) {
    for (const ItemRecordPtr& record : profile->GetInventory().GetEquippedItems()) {
      // Null records are passed over before the limit is checked and take no place in it: with 64
      // items added, the next real record stops the loop.
      if (!record) continue;
      // The reader refuses a longer list whole.
      if (items->Count() >= kMaxItems) {
        Log::Error("More than " + std::to_string(kMaxItems) + " equipped items; the rest is not uploaded");
        break;
      }
      const auto item = JsonObject::New();
      item->Set(Names::kIdentifier, JsonNode::FromString(record->GetId()));
      items->Add(item);
    }
  }
  document->Set(Names::kItems, items);
  return document->ToString();
}

// Passes no handler and leaves busy_ alone, so an upload neither waits for a profile request nor
// blocks one.
std::int32_t ProfileSync::Upload() {
  protocol::UpdateClientProfileRequest request;
  request.set_client_profile(Compression::ZlibCompressText(BuildDocumentText()));
  return sender_(protocol::Command::UpdateClientProfile, request, nullptr, {});
}

void ProfileSync::LoadPublicPlayer(std::int64_t playerId) {
  if (playerId <= 0) {
    Log::Error("No public profile for player id " + std::to_string(playerId));
    return;
  }
  // ShowPublicPlayer is static, so the lambda holds no pointer to the service.
  RequestPublicPlayer(playerId, [](PublicPlayerPtr player) { ShowPublicPlayer(player); });
}

bool ProfileSync::RequestPublicPlayer(std::int64_t playerId, PublicPlayerCallback callback) {
  if (busy_) return false;
  // Set before sending: should a sender answer within the call, OnPublicPlayer clears the flag,
  // and setting it afterwards would leave it stuck and refuse later requests.
  busy_ = true;
  protocol::PlayerId request;
  request.set_value(playerId);
  // The handler holds a bare this; the weak pointer expires with the service, and checking it
  // keeps a late answer from touching a destroyed object.
  const std::weak_ptr<bool> alive = alive_;
  const std::int32_t id = sender_(
      protocol::Command::GetPublicPlayer, request,
      [this, alive](const RequestResult& result) {
        if (alive.lock()) OnPublicPlayer(result);
      },
      std::any(std::move(callback)));
  // Nothing went out, so no answer will end it.
  if (id < 0) {
    busy_ = false;
    Log::Error("The public profile of player " + std::to_string(playerId) + " could not be asked for");
    return false;
  }
  return true;
}

// The caller's callback travels as the request's user state and comes back inside the result, so
// the service itself stores only the busy flag for a request.
void ProfileSync::OnPublicPlayer(const RequestResult& result) {
  // Cleared before the callback runs, so that the callback may ask for the next profile; otherwise
  // RequestPublicPlayer would still see busy and return false.
  busy_ = false;
  // The pointer form of any_cast gives null for a different stored type instead of throwing; the
  // state must hold exactly a PublicPlayerCallback.
  const auto* callback = std::any_cast<PublicPlayerCallback>(&result.GetUserState());
  if (callback == nullptr || !*callback) {
    Log::Error("A public profile answer without its caller");
    return;
  }
  // Stays null for a failed request and for a missing payload; the callback runs in both cases, so
  // the caller learns the outcome.
  PublicPlayerPtr player;
  if (result.IsOk()) {
    player = result.GetPayload<protocol::PublicPlayer>();
    if (!player) Log::Error("A public profile answer without a profile");
  } else {
    Log::Error("The public profile did not come: " + result.GetCodeText());
  }
  (*callback)(std::move(player));
}

bool ProfileSync::RequestRandomCachedProfile(PublicPlayerCallback callback) {
  const auto cache = OnlinePlayers::Current();
  const auto player = cache ? cache->GetRandom() : nullptr;
  if (!player) return false;
  return RequestPublicPlayer(player->get_player_id(), std::move(callback));
}

void ProfileSync::ShowPublicPlayer(const PublicPlayerPtr& player) {
  if (!player) {
    ServerErrorDialog::ShowOnce(kPlayerNotFound);
    return;
  }
  OnlineFeatureHost::Current()->ShowPublicProfile(player);
}

JsonNode::Ptr ProfileSync::ParseClientProfile(const protocol::PublicPlayer& player) {
  const auto& bytes = player.get_client_profile();
  if (!bytes) return nullptr;
  return ParseClientProfile(std::span<const std::uint8_t>(*bytes));
}

std::shared_ptr<FighterLoadout> ProfileSync::BuildLoadout(const JsonNode::Ptr& document) {
  if (!document) return nullptr;
  GameData& data = GameData::Instance();
  const DefinitionHolderPtr base = data.FindFighterRecord(Names::kBaseFighter);
  if (!base || !base->Record) {
    Log::Error("No fighter definition " + std::string(Names::kBaseFighter) + " to show another player's fighter");
    return nullptr;
  }
  // A fresh loadout of the definition: its element read over a copy of its record.
  const pugi::xml_node element = base->Record->hasSource ? base->Record->sourceElement : base->Element;
  const LoadoutPtr loadout = data.ParseRecord(element, base->Record, true);
  if (!loadout) return nullptr;
  const auto content = GameContent::Service();
  // Without a content service the exclusion set is null, and PutOnItems then skips the exclusion
  // check.
  PutOnItems(document, *loadout, content ? content->GetExcludedItems().get() : nullptr);
  return loadout;
}

}  // namespace riposte
