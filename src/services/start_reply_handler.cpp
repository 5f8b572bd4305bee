/*
 * Takes the finished start request, spreads the reply's values over the journal, the analytics
 * context and the player's profile, and then answers the requester. Handle has Read turn the text
 * into a record and calls Apply only for a valid one. The requester is called last, so it sees the
 * client with the new values in place, and it is called after a failed request too, with a mostly
 * default record.
 */
#include "services/start_reply_handler.h"

#include <exception>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "services/event_journal.h"
#include "services/internal/start_reply_values.h"

namespace riposte {
namespace {

using namespace start_reply;

void Apply(const JsonNode& body) {
  EventJournal& journal = EventJournal::Instance();
  // This runs before the two switches below are set, so UploadAll starts under the switches as
  // they stood before this reply.
  if (const auto archive = MemberText(body, StartReplyHandler::kArchiveKey); archive && IsOne(*archive)) {
    journal.UploadAll();
  }
  // An absent key leaves the switch as it is; a present one whose text is not the number 1 turns
  // it off.
  if (const auto upload = MemberText(body, StartReplyHandler::kUploadKey)) journal.SetUploadSwitch(IsOne(*upload));
  if (const auto upload = MemberText(body, StartReplyHandler::kSecondaryUploadKey)) {
    journal.SetSecondarySwitch(IsOne(*upload));
  }
  if (auto text = MemberText(body, StartReplyHandler::kReplyTextAKey)) Analytics::SetReplyTextA(std::move(*text));
  if (auto text = MemberText(body, StartReplyHandler::kReplyTextBKey)) Analytics::SetReplyTextB(std::move(*text));
  if (const auto text = MemberText(body, StartReplyHandler::kCounterKey)) {
    if (const auto counter = ReadInt32(*text)) {
      Analytics::set_Counter(*counter);
    } else {
      LogSkipped(StartReplyHandler::kCounterKey, *text);
    }
  }
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  // Without a profile the three values below are dropped, while the journal and analytics values
  // above have already been applied.
  if (!profile) return;
  if (const auto text = MemberText(body, StartReplyHandler::kPurchaseTotalKey)) {
    float total = 0.0f;
    if (engine::TryParseFloat(*text, engine::NumberStyles::Float, total)) {
      profile->RaiseSpendTotal(total);
    } else {
      LogSkipped(StartReplyHandler::kPurchaseTotalKey, *text);
    }
  }
  if (const auto text = MemberText(body, StartReplyHandler::kPurchaseCountKey)) {
    if (const auto count = ReadInt32(*text)) {
      profile->RaisePurchaseCount(*count);
    } else {
      LogSkipped(StartReplyHandler::kPurchaseCountKey, *text);
    }
  }
  if (const auto text = MemberText(body, StartReplyHandler::kServerSettingKey)) {
    if (const auto setting = ReadInt32(*text)) {
      profile->SetPurchaseStat(*setting);
    } else {
      LogSkipped(StartReplyHandler::kServerSettingKey, *text);
    }
  }
}

}  // namespace

void StartReplyHandler::Handle(bool success, const std::string& text, const std::any& state) {
  Log::Info("Start reply:");
  Log::Info(success ? "the start request succeeded" : "the start request failed");
  Log::Info(text.substr(0, kLoggedReplyChars));
  StartReply record;
  if (success) {
    if (std::optional<StartReply> read = Read(text)) {
      record = std::move(*read);
      // The dereference relies on Read setting valid only after Body returned an object for this
      // same reply.
      if (record.valid) Apply(*Body(record.reply));
    }
  }
  // Read after Apply, so a text B from this very reply is included; otherwise it is the one the
  // context already held.
  record.replyTextB = Analytics::Current().replyTextB;
  // The pointer form of any_cast gives null for another type instead of throwing. An empty
  // function is also passed over, since calling it would throw.
  const Requester* requester = std::any_cast<Requester>(&state);
  if (!requester || !*requester) return;
  try {
    (*requester)(record);
  } catch (const std::exception& e) {
    Log::Error(std::string("Start reply: the requester failed: ") + e.what());
  }
}

}  // namespace riposte
