// The client profile: another player's packed document, bounded before it is read, its upload
// time and items; the one public-profile request at a time with every end clearing the wait;
// the upload of the player's equipped items; and the fighter built from a received document.
#include "online/profile_sync.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/system/compression.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/json/json.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/server_error_dialog.h"
#include "online/session/request_result.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "support/online_features_fake.h"
#include "support/recorded_window_host.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/source_files.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

namespace p = protocol;

// Packs the text first, so a case goes through the same unpacking and bounds as bytes from the
// server. Null means the document was refused.
JsonNode::Ptr Decode(const std::string& text) {
  const Compression::Bytes packed = Compression::ZlibCompressText(text);
  return ProfileSync::ParseClientProfile(packed);
}

// A document of n items, as an array or as an object of n members.
std::string Items(int n, bool asObject = false) {
  std::string text = asObject ? R"({"items": {)" : R"({"items": [)";
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += ",";
    // Member names count up as k0, k1, k2 so that no two are equal; a repeated name could fold
    // entries together and n would no longer be the number of items.
    if (asObject) text += "\"k" + std::to_string(i) + "\": ";
    text += R"({"id": "blade"})";
  }
  return text + (asObject ? "}}" : "]}");
}

// A time is given only when version is exactly 2 and lastActivity is a number above zero. A
// missing version, a text value and a negative number read as 0. A number too large for 64 bits,
// such as 1e300, stops at INT64_MAX instead of wrapping round.
TEST(ProfileSyncTest, TheLastActivityIsReadFromFormat2Only) {
  struct Case {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {R"({"version": 2, "lastActivity": 1700000000})", 1700000000},
      {R"({"version": 1, "lastActivity": 1700000000})", 0},
      {R"({"lastActivity": 1700000000})", 0},
      {R"({"version": 2})", 0},
      {R"({"version": 2, "lastActivity": "soon"})", 0},
      {R"({"version": 2, "lastActivity": -5})", 0},
      {R"({"version": 2, "lastActivity": 1e300})", INT64_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto profile = Decode(c.text);
    ASSERT_TRUE(profile);
    EXPECT_EQ(ProfileSync::GetLastActivity(profile), c.seconds);
  }
  // A null document reads as 0, so the result of a refused parse can be passed on without a check
  // of its own.
  EXPECT_EQ(ProfileSync::GetLastActivity(nullptr), 0);
}

// Each refusal gives a null document and no partial one. In the nesting check at the end the outer
// object is level 1 and the array of b level 2; the escaped quote does not end the string of a, so
// the brackets after it are not counted either.
TEST(ProfileSyncTest, RefusedProfilesDecodeToNothingAndLeaveTheBoundAsItWas) {
  // The output limit belongs to Compression and is shared by its other users. It is noted before
  // the first refusal and compared after the last, so a way out of the parser that left a changed
  // limit behind would show here.
  const std::size_t bound = Compression::MaxOutput();
  EXPECT_FALSE(ProfileSync::ParseClientProfile(Compression::Bytes{}));
  EXPECT_FALSE(Decode("[1, 2]")) << "not an object";
  EXPECT_FALSE(Decode("")) << "nothing in it";
  EXPECT_FALSE(Decode(std::string(40, '{') + std::string(40, '}'))) << "nested too deep";
  // Ten arrays inside one object make eleven levels, which must still be accepted.
  EXPECT_TRUE(Decode(std::string(R"({"a":)") + std::string(10, '[') + std::string(10, ']') + "}"));
  // Unpacks past its bound: a long run of one letter packs small.
  EXPECT_FALSE(Decode("{\"a\": \"" + std::string(ProfileSync::kMaxTextBytes, 'x') + "\"}"));
  // The first two bytes are a valid zlib header. The third opens a stored block whose length
  // fields then break off, so the failure comes while unpacking and not at the header.
  const Compression::Bytes damaged = {0x78, 0x9c, 0x01, 0x02, 0x03};
  EXPECT_FALSE(ProfileSync::ParseClientProfile(damaged));
  EXPECT_FALSE(ProfileSync::ParseClientProfile(Compression::Bytes(ProfileSync::kMaxPackedBytes + 1, 0)));
  EXPECT_EQ(Compression::MaxOutput(), bound);
  // Brackets inside strings are no nesting.
  EXPECT_EQ(ProfileSync::NestingDepth(R"({"a": "[[[[\"[[[", "b": [1]})"), 2);
}

// One entry gives one identifier at the same index. An entry without a usable id gives an empty
// string and is not skipped, so {5, 7, no id, helm} reads as three empty strings and then helm.
// Too many entries refuse the whole document: 64 are read, while 65 give no document and not the
// first 64.
TEST(ProfileSyncTest, ItemsAreReadByPositionAndMoreThan64ReadAsNone) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"two items", R"({"version": 2, "items": [{"id": "spear"}, {"id": "helm"}]})", true, {"spear", "helm"}},
      {"no items", R"({"version": 2})", true, {}},
      {"items as an object, in stored order", R"({"items": {"z": {"id": "helm"}, "a": {"id": "spear"}}})", true,
       {"helm", "spear"}},
      {"entries without a text identifier", R"({"items": [{"id": 5}, 7, {"name": "x"}, {"id": "helm"}]})", true,
       {"", "", "", "helm"}},
      {"items neither array nor object", R"({"items": "spear"})", true, {}},
      {"64 items", Items(64), true, std::vector<std::string>(64, "blade")},
      {"65 items", Items(65), false, {}},
      {"65 items as an object", Items(65, true), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the warning of one oversized document cannot satisfy or
    // spoil the check of the next.
    engine::LogCapture log;
    const JsonNode::Ptr document = Decode(c.text);
    ASSERT_EQ(static_cast<bool>(document), c.read);
    // For a refused document this passes null, which has to read as an empty list.
    EXPECT_EQ(ProfileSync::GetItemIds(document), c.ids);
    // Checked both ways: the warning with the count must appear for the two oversized documents
    // and must be absent for the others.
    EXPECT_EQ(log.Contains(engine::LogType::Warning, "65 items"), !c.read);
  }
}

// Bytes that cannot be unpacked end in a null document and a logged warning, whether the header is
// wrong, the data is bad or the end is missing.
TEST(ProfileSyncTest, BytesThatAreNoZlibStreamReadAsNone) {
  const std::string plain = R"({"version": 2, "items": []})";
  struct Case {
    const char* name;
    Compression::Bytes bytes;
  } cases[] = {
      {"plain JSON text", Compression::Bytes(plain.begin(), plain.end())},
      {"a zlib header alone", {0x78}},
      {"a zlib header with a bad stream", {0x78, 0x9c, 0xff, 0xff, 0xff, 0xff}},
      {"a whole stream cut short", [] {
         Compression::Bytes packed = Compression::ZlibCompressText(R"({"version": 2, "items": []})");
         // A zlib stream ends with a four-byte checksum. Cutting those bytes leaves the compressed
         // data complete but the stream unfinished, so a reader that took whatever text had come
         // out so far would wrongly accept it.
         packed.resize(packed.size() - 4);
         return packed;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    EXPECT_FALSE(ProfileSync::ParseClientProfile(c.bytes));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Client profile refused"));
  }
  // This overload takes the player message. With no profile set on it there are no bytes to read,
  // and the result is null as for a refused document.
  p::PublicPlayer none;
  EXPECT_FALSE(ProfileSync::ParseClientProfile(none)) << "a player without a profile";
}

// ---- requests ----

// Records what the service sends; answers -1 while refusing.
struct RecordingSender {
  struct Sent {
    std::string command;
    std::int64_t playerId = 0;
    p::Bytes bytes;
    ProfileSync::AnswerHandler handler;
    std::any state;
  };
  // The returned function holds a plain pointer to this recorder, so the recorder must outlive
  // every service that was given it.
  ProfileSync::Sender Make() {
    return [this](std::string_view command, const p::Message& message, ProfileSync::AnswerHandler handler,
                  std::any state) -> std::int32_t {
      // Returns before anything is recorded: a refused request leaves no entry in the list, and
      // its handler is dropped without being called.
      if (refuse) return -1;
      Sent sent{std::string(command), 0, {}, std::move(handler), std::move(state)};
      // Only the two message types the tests look into are unpacked. For other messages playerId
      // stays 0 and bytes stays empty.
      if (const auto* id = dynamic_cast<const p::PlayerId*>(&message)) sent.playerId = id->get_value();
      if (const auto* upload = dynamic_cast<const p::UpdateClientProfileRequest*>(&message)) {
        sent.bytes = upload->get_client_profile().value_or(p::Bytes{});
      }
      all.push_back(std::move(sent));
      // The number of requests so far serves as the request id, so the first one gets 1 and a
      // successful send is always above zero.
      return static_cast<std::int32_t>(all.size());
    };
  }
  // The answer of the last request.
  void Answer(std::shared_ptr<p::Message> payload, std::int32_t code = 0) {
    // Answers the newest request with the command and state it was sent with. The id is the size
    // of the list, which is the value the sender returned for that request as long as no other was
    // sent since.
    const Sent& last = all.back();
    last.handler(RequestResult(last.command, std::move(payload), code, std::nullopt,
                               static_cast<std::int32_t>(all.size()), last.state));
  }
  std::vector<Sent> all;
  // Stays in force until a test sets it back, so several sends in a row can be made to fail.
  bool refuse = false;
};

// Joins a ProfileSync to the recording sender and to fakes for the feature and window hosts.
// Nothing is answered until a test calls Answer, which lets it look at the service while it waits.
class ProfileSyncRequestTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p::CommandTypeRegistry::RegisterAll();
    sync_.SetSender(sender_.Make());
    features_ = std::make_shared<testing::OnlineFeaturesFake>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.features = features_; });
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
  }
  // Windows are closed while their host is still installed. The hosts are shared by the whole
  // process, so both are then cleared, or the next test would reach this test's fakes.
  void TearDown() override {
    WindowManager::Instance().CloseAll();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.features = nullptr; });
    EngineTest::TearDown();
  }
  // A request whose callback counts its calls and keeps what it was given.
  bool Request(std::int64_t id) {
    // The result tells whether the request was sent. When it is false the callback will not run.
    return sync_.RequestPublicPlayer(id, [this](ProfileSync::PublicPlayerPtr player) {
      ++calls_;
      got_ = std::move(player);
    });
  }

  // Declared before sync_ and therefore destroyed after it, as the function given to sync_ points
  // into this object.
  RecordingSender sender_;
  ProfileSync sync_;
  std::shared_ptr<testing::OnlineFeaturesFake> features_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  int calls_ = 0;
  ProfileSync::PublicPlayerPtr got_;
};

// The id is checked before anything is sent. The wait must not begin either, because a wait
// without a request would have no answer to end it and would block later requests.
TEST_F(ProfileSyncRequestTest, AnIdOfZeroOrLessSendsNothingAndLogsOneErrorNamingIt) {
  for (const std::int64_t id : {std::int64_t{0}, std::int64_t{-3}}) {
    SCOPED_TRACE(id);
    engine::LogCapture log;
    sync_.LoadPublicPlayer(id);
    EXPECT_TRUE(sender_.all.empty());
    EXPECT_FALSE(sync_.IsBusy());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "id " + std::to_string(id)));
  }
}

// One request is out at a time. Calls made while it waits are turned away and not queued, so ids 6
// and 7 are never sent, even after the answer to 5 has come.
TEST_F(ProfileSyncRequestTest, TwoCallsInAFrameSendOneRequestAndOnlyItsCallbackRuns) {
  ASSERT_TRUE(Request(5));
  int second = 0;
  EXPECT_FALSE(sync_.RequestPublicPlayer(6, [&](ProfileSync::PublicPlayerPtr) { ++second; }));
  // The call that opens the profile window obeys the same wait as the one with a callback.
  sync_.LoadPublicPlayer(7);
  ASSERT_EQ(sender_.all.size(), 1u);
  EXPECT_EQ(sender_.all[0].command, p::Command::GetPublicPlayer);
  EXPECT_EQ(sender_.all[0].playerId, 5);
  EXPECT_TRUE(sync_.IsBusy());

  auto player = std::make_shared<p::PublicPlayer>();
  sender_.Answer(player);
  EXPECT_FALSE(sync_.IsBusy());
  EXPECT_EQ(calls_, 1);
  // Compares pointers: the callback gets the very message that arrived.
  EXPECT_EQ(got_, player);
  EXPECT_EQ(second, 0) << "a refused request is never called back";
  EXPECT_TRUE(Request(8)) << "the next request goes once the answer came";
  EXPECT_EQ(sender_.all.size(), 2u);
}

// Success needs both code 0 and a body. An answer with code 0 but no body counts as a failure,
// like the error codes, and its callback gets null. In each case the wait ends and the callback
// runs exactly once.
TEST_F(ProfileSyncRequestTest, EveryEndClearsTheWaitAndCallsBackOnce) {
  struct Case {
    const char* name;
    bool payload;
    std::int32_t code;
    bool player;
  } cases[] = {
      {"the profile", true, 0, true},
      {"an answer without a body", false, 0, false},
      {"PLAYER_NOT_FOUND", false, 10000, false},
      {"a time-out", false, -100, false},
      {"a cancelled request", false, -102, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    // Reset for each case, since the fixture keeps one service and one counter through the whole
    // loop.
    calls_ = 0;
    got_ = nullptr;
    ASSERT_TRUE(Request(5));
    sender_.Answer(c.payload ? std::make_shared<p::PublicPlayer>() : nullptr, c.code);
    EXPECT_FALSE(sync_.IsBusy());
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(static_cast<bool>(got_), c.player);
    // Every end without a player must log an error, and the successful one must log none.
    EXPECT_EQ(log.Count(engine::LogType::Error) > 0, !c.player);
  }
}

// A negative result from the sender means no answer will come, so the wait has to be undone on the
// spot.
TEST_F(ProfileSyncRequestTest, AnUnsentRequestEndsAtOnceAndTheNextOneGoes) {
  sender_.refuse = true;
  engine::LogCapture log;
  EXPECT_FALSE(Request(5));
  EXPECT_FALSE(sync_.IsBusy());
  // The caller learns of the failure from the false return alone; running the callback as well
  // would report it twice.
  EXPECT_EQ(calls_, 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "player 5"));
  sender_.refuse = false;
  EXPECT_TRUE(Request(5));
  // Only the second try is in the list, because the recorder keeps nothing while it refuses.
  EXPECT_EQ(sender_.all.size(), 1u);
}

// The handler stays with the sender after the service is destroyed. When the late answer runs it,
// it must notice that its service is gone and neither touch it nor call the caller back.
TEST_F(ProfileSyncRequestTest, AnAnswerAfterTheServiceWentIsDropped) {
  // Held by pointer so that the test can end its life while the request is still open.
  auto sync = std::make_unique<ProfileSync>();
  sync->SetSender(sender_.Make());
  int calls = 0;
  ASSERT_TRUE(sync->RequestPublicPlayer(5, [&](ProfileSync::PublicPlayerPtr) { ++calls; }));
  sync.reset();
  sender_.Answer(std::make_shared<p::PublicPlayer>());
  EXPECT_EQ(calls, 0);
}

// LoadPublicPlayer brings its own ending: a player goes to the feature host to be shown, and a
// failure opens the error box instead.
TEST_F(ProfileSyncRequestTest, TheLoadedProfileOpensItsWindowAndNoneThePlayerNotFoundBox) {
  sync_.LoadPublicPlayer(5);
  auto player = std::make_shared<p::PublicPlayer>();
  sender_.Answer(player);
  ASSERT_EQ(features_->shownProfiles.size(), 1u);
  EXPECT_EQ(features_->shownProfiles[0], player);
  EXPECT_FALSE(ServerErrorDialog::IsOpen(ProfileSync::kPlayerNotFound));

  sync_.LoadPublicPlayer(6);
  sender_.Answer(nullptr, 10000);
  // Still the one profile from before: the failed load must not show a window with an empty or
  // stale player.
  EXPECT_EQ(features_->shownProfiles.size(), 1u);
  EXPECT_TRUE(ServerErrorDialog::IsOpen(ProfileSync::kPlayerNotFound));
}

// The feature host's own RequestPublicProfile has to find the sync through OnlineServices. The
// maker is replaced to hand out a sync joined to the recorder, so the request can be seen there.
TEST_F(ProfileSyncRequestTest, TheFeaturesDefaultAsksTheOnlineServicesSync) {
  OnlineServices::ResetForTests();
  auto sync = std::make_shared<ProfileSync>();
  sync->SetSender(sender_.Make());
  OnlineServices::Current().makers.sync = [sync] { return sync; };
  OnlineFeatureHost defaults;
  defaults.RequestPublicProfile(9);
  // Done before the assertions, because a failed ASSERT leaves the test at once and the replaced
  // maker would stay for the next one.
  OnlineServices::ResetForTests();
  ASSERT_EQ(sender_.all.size(), 1u);
  EXPECT_EQ(sender_.all[0].playerId, 9);
}

// ---- the upload and the loadout, over the shipped data ----

class ProfileSyncDataTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    p::CommandTypeRegistry::RegisterAll();
    // The uploads and loadouts below read the player profile and the fighter definitions from
    // GameData, so the game has to be started first.
    StartGame();
    sync_.SetSender(sender_.Make());
  }
  void TearDown() override {
    OnlineServices::ResetForTests();
    ShippedDefinitionsTest::TearDown();
  }
  // A dash stands for an empty slot, so a missing item shows in a failure message and differs from
  // an item with an empty id.
  static std::string SlotId(const FighterLoadout& loadout, const char* kind) {
    const ShopItemPtr item = loadout.GetSlotItem(kind, {});
    return item ? item->Id : "-";
  }

  RecordingSender sender_;
  ProfileSync sync_;
};

// Follows the document all the way round: packed from the player's profile, unpacked and read by
// hand, then parsed as a received one and built into a fighter that must wear the same three
// items.
TEST_F(ProfileSyncDataTest, TheUploadPacksTheEquippedItemsInInventoryOrder) {
  ASSERT_TRUE(GameData::Profile());
  ASSERT_GT(sync_.Upload(), 0);
  ASSERT_EQ(sender_.all.size(), 1u);
  const RecordingSender::Sent& sent = sender_.all[0];
  EXPECT_EQ(sent.command, p::Command::UpdateClientProfile);
  EXPECT_FALSE(sent.handler) << "the upload's answer is not waited for";
  ASSERT_FALSE(sent.bytes.empty());
  EXPECT_EQ(sent.bytes[0], 0x78) << "a zlib stream";
  // Unpacked and parsed directly, without ParseClientProfile, so that the written document is
  // checked apart from the code that reads it back.
  const JsonNode::Ptr document = Json::Parse(Compression::ZlibDecompressText(sent.bytes));
  ASSERT_TRUE(document);
  EXPECT_EQ(ProfileSync::GetVersion(document), 2);
  // The upload takes its time a moment before this line reads the clock, so two seconds of
  // difference are allowed.
  EXPECT_NEAR(static_cast<double>(ProfileSync::GetUploadTime(document)),
              static_cast<double>(OnlineClient::ServerNowSeconds()), 2.0);
  // The template user's equipped items.
  EXPECT_EQ(ProfileSync::GetItemIds(document), (std::vector<std::string>{"blade", "shield", "boots"}));
  // What the server hands back reads into the same fighter.
  const auto loadout = ProfileSync::BuildLoadout(ProfileSync::ParseClientProfile(sent.bytes));
  ASSERT_TRUE(loadout);
  EXPECT_EQ(SlotId(*loadout, "weapon"), "blade");
  EXPECT_EQ(SlotId(*loadout, "armor"), "shield");
  EXPECT_EQ(SlotId(*loadout, "charm"), "boots");

  // Without a player profile an upload is still sent, with no items in it. ScheduleUpload(true)
  // sends before it returns, so the second request is there at once.
  GameData::SetProfile(nullptr);
  sync_.ScheduleUpload(true);
  ASSERT_EQ(sender_.all.size(), 2u);
  const JsonNode::Ptr empty = ProfileSync::ParseClientProfile(sender_.all[1].bytes);
  ASSERT_TRUE(empty);
  // GetItemIds would give an empty list for a missing or mistyped member too, so the type of the
  // node itself is checked.
  ASSERT_TRUE(empty->Get("items")->IsArray()) << empty->ToString();
  EXPECT_EQ(empty->Get("items")->Count(), 0);
}

// Items are put on over a copy of the base fighter, in document order, each into the slot of its
// kind. An unknown item and an excluded one are logged as errors and left off, and the rest are
// still put on.
TEST_F(ProfileSyncDataTest, TheFixtureProfileGivesTheBaseFighterWithItsKnownItemsOn) {
  // The set of excluded names is put on the content service before the loadout is built, as the
  // build looks items up against it.
  auto excluded = std::make_shared<NameSet>();
  excluded->Add("trainingStick");
  GameContent::Service()->SetNameSet(excluded);
  const std::string text = testing::ReadSourceFile("assets/data/online/public_profile.json");
  ASSERT_FALSE(text.empty());
  p::PublicPlayer player;
  player.set_client_profile(Compression::ZlibCompressText(text));
  const JsonNode::Ptr document = ProfileSync::ParseClientProfile(player);
  ASSERT_TRUE(document);
  EXPECT_EQ(ProfileSync::GetUploadTime(document), 1767052800);

  engine::LogCapture log;
  const auto loadout = ProfileSync::BuildLoadout(document);
  ASSERT_TRUE(loadout);
  EXPECT_EQ(loadout->definitionId, ClientProfileNames::kBaseFighter);
  EXPECT_EQ(loadout->bodyFile, "fighter_a.xml");
  EXPECT_EQ(SlotId(*loadout, "weapon"), "ironEdge") << "a later weapon replaces the spear";
  EXPECT_EQ(SlotId(*loadout, "armor"), "shield");
  EXPECT_EQ(SlotId(*loadout, "helmet"), "helm");
  EXPECT_EQ(SlotId(*loadout, "charm"), "boots");
  // Neither the base fighter nor the document fills this slot, and it must stay empty.
  EXPECT_EQ(SlotId(*loadout, "ring"), "-");
  EXPECT_FALSE(loadout->HasItemWithId("potion")) << "an item of no slot kind stays off";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "lost_relic"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "trainingStick is excluded"));
  // The fighter made from another player's document moves by itself: it takes no input and is not
  // marked as the player.
  EXPECT_TRUE(loadout->autoControl);
  EXPECT_FALSE(loadout->inputControl);
  EXPECT_FALSE(loadout->isPlayer);
  // The definition itself keeps its own equipment.
  EXPECT_EQ(SlotId(*GameData::Instance().FindFighterRecord(ClientProfileNames::kBaseFighter)->Record, "weapon"),
            "blade");
}

// An id that is not in the catalog replaces nothing, so the base weapon stays while the known helm
// after it is still put on. Without the base fighter's definition there is nothing to start from,
// and the result is null.
TEST_F(ProfileSyncDataTest, UnknownIdsKeepTheBaseEquipmentAndNoBaseGivesNone) {
  const auto unknown = ProfileSync::BuildLoadout(Decode(R"({"version": 2, "items": [{"id": "nothing"}, {"id": "helm"}]})"));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(SlotId(*unknown, "weapon"), "blade");
  EXPECT_EQ(SlotId(*unknown, "helmet"), "helm");

  EXPECT_FALSE(ProfileSync::BuildLoadout(nullptr));
  // Comes last in the test because it empties the shared definitions the earlier checks rely on.
  // The document that follows is readable, so the null loadout is due to the missing fighter
  // alone.
  GameData::Instance().ClearDefinitions();
  engine::LogCapture log;
  EXPECT_FALSE(ProfileSync::BuildLoadout(Decode(R"({"items": []})")));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string(ClientProfileNames::kBaseFighter)));
}

}  // namespace
}  // namespace riposte
