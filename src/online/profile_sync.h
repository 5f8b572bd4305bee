#pragma once
// The server's copy of the player's fighter and the copies of other players: at every login the
// equipped items go up as a small JSON document, zlib-packed (the client profile); another
// player's public profile is asked for one request at a time and its document read back into
// a fighter loadout. The document is outside input, so the packed and unpacked sizes, the
// nesting and the item count are bounded before anything is built; a refused or damaged
// document reads as none. The online services' sync slot holds the one service. Main thread.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/json_node.h"
#include "online/online_names.h"

namespace riposte {

namespace protocol {
class Message;
class PublicPlayer;
}  // namespace protocol
class FighterLoadout;
class NameSet;
class RequestResult;

class ProfileSync {
 public:
  static constexpr std::size_t kMaxPackedBytes = std::size_t{64} << 10;
  static constexpr std::size_t kMaxTextBytes = std::size_t{256} << 10;
  static constexpr int kMaxDepth = 16;
  static constexpr int kMaxItems = 64;
  // PLAYER_NOT_FOUND: the box shown when a profile asked for does not come.
  static constexpr int kPlayerNotFound = 10000;

  using PublicPlayerPtr = std::shared_ptr<protocol::PublicPlayer>;
  // Called once per accepted request, with the profile or none.
  using PublicPlayerCallback = std::function<void(PublicPlayerPtr)>;
  using AnswerHandler = std::function<void(const RequestResult&)>;
  // Sends a command with its answer handler (none: no answer wanted) and caller state; the
  // request id, or -1 when nothing was sent (the handler is then never called).
  using Sender = std::function<std::int32_t(std::string_view command, const protocol::Message& message,
                                            AnswerHandler handler, std::any userState)>;

  // Sends through the one online client.
  ProfileSync();
  virtual ~ProfileSync() = default;
  ProfileSync(const ProfileSync&) = delete;
  ProfileSync& operator=(const ProfileSync&) = delete;

  // Null puts the online client back.
  void SetSender(Sender sender);

  // The online client's entry at every login, once the player is applied: with now the
  // document goes up at once (the next login uploads again in any case).
  void ScheduleUpload(bool now);
  // Packs and sends the document of the current profile's equipped items; the request id or -1.
  std::int32_t Upload();
  // The document's compact JSON text: version, server seconds and the equipped items in
  // inventory order (none without a profile).
  static std::string BuildDocumentText();

  // Opens another player's public profile (an id of 0 or less is logged and nothing is sent).
  void LoadPublicPlayer(std::int64_t playerId);
  // False while a request is in flight or when it cannot be sent: the callback is then never
  // called. Else the callback is called exactly once, with the profile or none.
  bool RequestPublicPlayer(std::int64_t playerId, PublicPlayerCallback callback);
  // RequestPublicPlayer for a player of the cache drawn at random; false with an empty cache.
  bool RequestRandomCachedProfile(PublicPlayerCallback callback);
  bool IsBusy() const { return busy_; }
  // The answer handler of every request: busy ends, the callback has the profile or none.
  void OnPublicPlayer(const RequestResult& result);
  // The public-profile window for a profile; for none the PLAYER_NOT_FOUND box.
  static void ShowPublicPlayer(const PublicPlayerPtr& player);

  // The decoded document, or null (logged) for no bytes, bytes that are too many, not a zlib
  // stream or do not unpack within the bound, nest too deep, hold no JSON object, or list more
  // than kMaxItems items.
  static JsonNode::Ptr ParseClientProfile(const protocol::PublicPlayer& player);
  static JsonNode::Ptr ParseClientProfile(std::span<const std::uint8_t> bytes);
  // The version member as an integer; 0 without one.
  static std::int32_t GetVersion(const JsonNode::Ptr& document);
  // The upload time in seconds; 0 without a document, for a version other than 2 and for a
  // time that is not a positive number.
  static std::int64_t GetUploadTime(const JsonNode::Ptr& document);
  static std::int64_t GetLastActivity(const JsonNode::Ptr& document) { return GetUploadTime(document); }
  // The identifiers of the items member by position: an array's elements, or an object's
  // member values in stored order; an entry without a text identifier gives "".
  static std::vector<std::string> GetItemIds(const JsonNode::Ptr& document);

  // Another player's fighter: the base fighter definition with the document's items put on.
  // None without a document or without the base definition.
  static std::shared_ptr<FighterLoadout> BuildLoadout(const JsonNode::Ptr& document);
  // The items of the document put on the loadout over its own equipment, by slot kind (a later
  // item of a kind replaces an earlier one); excluded and unknown identifiers are logged and
  // skipped. Then its items, stats and effects are rebuilt and it is set up as a fighter the
  // fight plays by itself.
  static void PutOnItems(const JsonNode::Ptr& document, FighterLoadout& loadout, const NameSet* excluded);

  // The deepest nesting of arrays and objects in a JSON text, strings skipped.
  static int NestingDepth(std::string_view text);

 private:
  Sender sender_;
  bool busy_ = false;
  // Answers that come after the service went are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
