// The clan feed: chat lines by sender, unread counts per channel, the raid-chat mute, one clear of
// the raid chat per battle, and one notice per open raid kept in step with the clan's raids,
// announced once the player is free.
#include "online/clans/clan_feed_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "profile/raid_node.h"
#include "content/config/cost_modifiers.h"
#include "content/items/currency_entry.h"
#include "platform/engine/debug.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"
#include "tests/support/localized_fixture.h"

namespace riposte {
namespace {

using protocol::ChatMessageType;
using protocol::Command;

// The sources name 7 as the local player, which is how the feed tells the player's own raid from a
// clan mate's. Of the two, only 8 has a cached name.
constexpr std::int64_t kClanFeedServiceOwnId = 7;
constexpr std::int64_t kClanFeedServiceMateId = 8;

// Raids in these tests begin with one member, and the notice treats that member as the one who
// opened the raid. Boss 3 is the boss that the price test defines.
std::shared_ptr<protocol::ClanRaid> ClanFeedServiceRaid(std::int64_t id,
                                                        std::vector<std::int64_t> members) {
  auto raid = std::make_shared<protocol::ClanRaid>();
  raid->set_id(id);
  raid->set_boss_id(3);
  raid->get_members() = std::move(members);
  return raid;
}

// Wraps a payload as a message nobody asked for: -1 stands where the answer built by hand further
// down carries the 1 that its send returned.
RequestResult Push(std::string_view command, std::shared_ptr<protocol::Message> payload) {
  return RequestResult(std::string(command), std::move(payload), 0, std::nullopt, -1, {});
}

// The display name carries colour markup and an at sign on purpose, so that a test can see them
// reach the line unchanged.
std::shared_ptr<protocol::ChatEvent> Chat(std::int64_t sender, ChatMessageType type, std::string text) {
  auto event = std::make_shared<protocol::ChatEvent>();
  event->set_sender_id(sender);
  event->set_sender_display_name("<color=red>@Mate</color>");
  event->set_type(type);
  event->set_message(std::move(text));
  return event;
}

// A clan raid client of a member who is free, with nothing shown and no notices.
ClanRaidClient::Sources QuietRaidSources() {
  ClanRaidClient::Sources s;
  s.localPlayerId = [] { return kClanFeedServiceOwnId; };
  s.inClan = [] { return true; };
  s.setWasInClanRaid = [](bool) {};
  s.busyInRaid = [] { return false; };
  s.notices = []() -> NoticeQueue* { return nullptr; };
  s.showToast = [](const std::string&, const std::string&, std::function<void(int)>) {};
  return s;
}

// Keeps the values in the order they were told, so a test can check both how often the listener
// was called and with what.
class RecordingMute : public MuteListener {
 public:
  void OnMuteChanged(std::int64_t millis) override { told.push_back(millis); }
  std::vector<std::int64_t> told;
};

// Replaces the feed's surroundings with functions that read the fixture's members. Triggers, hints
// and sent chat go into one list, so their order relative to each other can be checked too.
class ClanFeedServiceTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    // The last battle id is read through the class and not through a feed, so it outlives a single
    // feed. Without this reset before and after, a battle from one test could keep the next test's
    // raid chat from being cleared.
    ClanFeedService::ResetShared();
    feed_ = std::make_unique<ClanFeedService>();
    ClanFeedService::Sources s;
    s.localPlayerId = [] { return kClanFeedServiceOwnId; };
    // The member is read at the moment of the call, so a test can change the stored mute without
    // setting the sources again.
    s.mute = [this](ChatMessageType) { return storedMute_; };
    s.serverNow = [] { return std::int64_t{5000}; };
    s.busyInRaid = [this] { return busy_; };
    s.ownClan = [this] { return clan_; };
    // The return type is spelled out because the two returns, a string and no value, would not
    // deduce to one type.
    s.cachedName = [](std::int64_t id) -> std::optional<std::string> {
      if (id == kClanFeedServiceMateId) return std::string("Mate");
      return std::nullopt;
    };
    s.fireTrigger = [this](int trigger) {
      events_.push_back("trigger " + std::to_string(trigger));
      return false;
    };
    s.showHint = [this](int hint) { events_.push_back("hint " + std::to_string(hint)); };
    // Records the text and puts nothing in the feed, so a line that shows up in a channel cannot
    // have come from sending.
    s.sendChat = [this](const std::string& text, ChatMessageType type, ResultHandler) {
      events_.push_back("send " + std::to_string(static_cast<int>(type)) + " " + text);
      return 1;
    };
    feed_->SetSources(s);
    // The copy lets a test change one or two sources and set the whole group again.
    feed_sources_ = s;
    // The clan may be made after the sources are set, because their function looks up the member
    // when it is called.
    clan_ = std::make_shared<protocol::Clan>();
  }
  void TearDown() override {
    feed_.reset();
    ClanFeedService::ResetShared();
    EngineTest::TearDown();
  }
  // Channel 1 takes common chat, 2 is the raid chat and 3 the clan chat. The tests use 0 and 4 as
  // numbers that are no channel.
  std::size_t Lines(int channel) { return feed_->GetMessages(channel)->size(); }
  std::shared_ptr<protocol::RaidBattleInfo> Battle(std::int64_t id) {
    auto info = std::make_shared<protocol::RaidBattleInfo>();
    info->set_battle_id(id);
    return info;
  }

  std::unique_ptr<ClanFeedService> feed_;
  ClanFeedService::Sources feed_sources_;
  std::shared_ptr<protocol::Clan> clan_;
  std::vector<std::string> events_;
  std::int64_t storedMute_ = 0;
  bool busy_ = false;
};

TEST_F(ClanFeedServiceTest, ChatLinesBecomeSystemOrPlayerLinesCountedUnreadUntilTheChannelIsRead) {
  feed_->OnChatEvent(Push(Command::ChatMessage, Chat(0, ChatMessageType::CLAN, "Server says")));
  feed_->OnChatEvent(Push(Command::ChatMessage, Chat(kClanFeedServiceMateId, ChatMessageType::CLAN,
                                                     "@greeting {0} <b>hi</b>")));
  feed_->OnChatEvent(Push(Command::ChatMessage,
                          Chat(kClanFeedServiceMateId, ChatMessageType::COMMON, "hello all")));
  ASSERT_EQ(Lines(3), 2u);
  // The cast gives null for a line of another kind, and the assertion then stops the test before
  // the pointer is used.
  const auto* system = dynamic_cast<const SystemMessage*>((*feed_->GetMessages(3))[0].get());
  ASSERT_NE(system, nullptr) << "sender 0 is the system";
  EXPECT_EQ(system->sender, SystemMessage::kSender);
  const auto* line = dynamic_cast<const PlayerMessage*>((*feed_->GetMessages(3))[1].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->message, "@greeting {0} <b>hi</b>") << "the server's text stays as it is";
  EXPECT_EQ(line->sender, "<color=red>@Mate</color>");
  EXPECT_EQ(line->senderId, kClanFeedServiceMateId);
  EXPECT_EQ(feed_->GetUnread(3), 2);
  EXPECT_EQ(feed_->GetUnread(1), 1);

  feed_->ResetUnread(3);
  EXPECT_EQ(feed_->GetUnread(3), 0);
  // Reading a channel clears the mark on its lines as well as the count.
  EXPECT_FALSE((*feed_->GetMessages(3))[1]->unread);
  EXPECT_EQ(feed_->GetUnread(1), 1) << "only the channel read";
  feed_->ResetUnread(4);
  EXPECT_EQ(feed_->GetUnread(4), 0);

  // With the last argument false the line is added but not counted as unread.
  feed_->AddSystemMessage("quiet", 3, false);
  EXPECT_EQ(feed_->GetUnread(3), 0);
  EXPECT_EQ(Lines(3), 3u);
  // The capture has to exist before the call whose error it is meant to catch.
  engine::LogCapture log;
  feed_->AddSystemMessage("nowhere", 4, true);
  EXPECT_EQ(feed_->GetUnread(4), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "channel 4"));
}

TEST_F(ClanFeedServiceTest, OnlyARaidChatMuteChangesTheMuteAndTellsTheListeners) {
  auto listener = std::make_shared<RecordingMute>();
  feed_->AddMuteListener(listener);
  struct Case {
    ChatMessageType type;
    std::int64_t millis;
    std::int64_t held;
    std::vector<std::int64_t> told;
  };
  // The raid case comes last because the feed keeps its mute from case to case; placed first, it
  // would leave 60000 held where the other two expect 0.
  const Case cases[] = {
      {ChatMessageType::COMMON, 900, 0, {}},
      {ChatMessageType::CLAN, 900, 0, {}},
      {ChatMessageType::RAID_BATTLE, 60000, 60000, {60000}},
  };
  for (const Case& c : cases) {
    listener->told.clear();
    auto mute = std::make_shared<protocol::PlayerMute>();
    mute->set_type(c.type);
    mute->set_millis(c.millis);
    feed_->OnMute(Push(Command::PlayerMuted, mute));
    EXPECT_EQ(feed_->GetMuteMillis(), c.held) << static_cast<int>(c.type);
    EXPECT_EQ(listener->told, c.told) << static_cast<int>(c.type);
  }
  storedMute_ = 0;
  listener->told.clear();
  // Takes the mute from its source again: the held 60000 becomes the stored 0, and the listener is
  // told.
  feed_->RefreshMute();
  EXPECT_EQ(listener->told, (std::vector<std::int64_t>{0})) << "a new player record lifts it";
  // The listener is added as a shared pointer but removed by its plain address. The count stays at
  // 1 after the next refresh, which shows that it was no longer called.
  feed_->RemoveMuteListener(listener.get());
  feed_->RefreshMute();
  EXPECT_EQ(listener->told.size(), 1u);
}

TEST_F(ClanFeedServiceTest, TheRaidChatIsClearedOncePerBattle) {
  feed_->AddSystemMessage("old battle", 2, true);
  feed_->AddSystemMessage("clan line", 3, true);
  // The id is larger than 32 bits can hold, so cutting it short anywhere on the way would show in
  // the last check.
  feed_->OnBattleInfo(Battle(5000000001).get());
  EXPECT_EQ(Lines(2), 0u);
  EXPECT_EQ(feed_->GetUnread(2), 0);
  feed_->AddSystemMessage("reminder", 2, true);
  feed_->OnBattleInfo(Battle(5000000001).get());
  EXPECT_EQ(Lines(2), 1u) << "the same battle again keeps its chat";
  // No battle info is no new battle: the chat and the last battle id both stay.
  feed_->OnBattleInfo(nullptr);
  EXPECT_EQ(Lines(2), 1u);
  EXPECT_EQ(Lines(3), 1u) << "the clan chat is not the raid chat";
  EXPECT_EQ(ClanFeedService::LastBattleId(), 5000000001);
}

TEST_F(ClanFeedServiceTest, ARaidOpenedWhileBusyIsAnnouncedAtTheNextMatcherChange) {
  busy_ = true;
  clan_->get_raids().push_back(ClanFeedServiceRaid(1, {kClanFeedServiceMateId}));
  // While the player is busy the raid gets neither notice nor event. Nothing is lost by that, as
  // the raid is still in the clan's list, which the feed looks through again when the matcher
  // changes.
  feed_->OnNewClanRaid(clan_->get_raids()[0]);
  EXPECT_EQ(feed_->RaidNoticeCount(), 0u);
  EXPECT_TRUE(events_.empty()) << "no trigger while in the matcher";

  busy_ = false;
  feed_->OnMatcherChanged();
  ASSERT_NE(feed_->FindRaidNotice(1), nullptr);
  EXPECT_EQ(events_, (std::vector<std::string>{"trigger 55", "hint 8"}));
  const auto notice = feed_->FindRaidNotice(1);
  EXPECT_EQ(notice->sender, "Mate");
  EXPECT_EQ(notice->senderId, kClanFeedServiceMateId);
  EXPECT_EQ(notice->memberCount, 1);
  EXPECT_EQ(notice->GetChannel(), 3);
  EXPECT_EQ(notice->message, "opened a clan raid. Join in!");

  events_.clear();
  // Raid 1 already has its notice, so going over the same raids again adds no line and fires
  // nothing.
  feed_->OnRaidStateChanged(1);
  feed_->SyncClanRaids(clan_.get());
  EXPECT_EQ(Lines(3), 1u) << "a held raid gets no second notice";
  EXPECT_TRUE(events_.empty());

  clan_->get_raids().push_back(ClanFeedServiceRaid(2, {kClanFeedServiceOwnId}));
  feed_->OnRaidChanged(clan_->get_raids()[1]);
  EXPECT_EQ(events_, (std::vector<std::string>{"trigger 55"})) << "the own raid gives no hint";
  EXPECT_EQ(feed_->FindRaidNotice(2)->message, "You opened a clan raid. Wait for your clan.");

  // Removing raid 1 moves raid 2 to index 0, so the next line adds the clan mate to raid 2. The
  // sync then has one notice to drop and one member count to raise from 1 to 2.
  clan_->get_raids().erase(clan_->get_raids().begin());
  clan_->get_raids()[0]->get_members().push_back(kClanFeedServiceMateId);
  feed_->SyncClanRaids(clan_.get());
  EXPECT_EQ(feed_->FindRaidNotice(1), nullptr) << "a raid gone from the clan loses its notice";
  EXPECT_EQ(feed_->FindRaidNotice(2)->memberCount, 2);
  EXPECT_EQ(Lines(3), 1u);
  // Both notices had been unread; the one for raid 1 took its share of the count with it.
  EXPECT_EQ(feed_->GetUnread(3), 1);

  engine::LogCapture log;
  // Neither 0 nor 99 is a raid with a notice, and each call logs one error.
  feed_->OnRaidRemoved(0);
  feed_->OnRaidRemoved(99);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  feed_->OnLeftClan();
  EXPECT_EQ(Lines(3), 0u);
  EXPECT_EQ(feed_->RaidNoticeCount(), 0u);
}

TEST_F(ClanFeedServiceTest, ARaidArrivingByAnswerAndPushIsOneNotice) {
  ClanRaidClient raids;
  ClanRaidClient::Sources s = QuietRaidSources();
  std::vector<ResultHandler> answers;
  std::vector<std::any> states;
  // Holds back the handler and the state instead of answering, so the test decides when the answer
  // comes. The state must be handed back with the answer just as the client gave it.
  s.send = [&](std::string_view, const protocol::Message&, ResultHandler answer, std::any state) {
    answers.push_back(std::move(answer));
    states.push_back(std::move(state));
    return 1;
  };
  raids.SetSources(s);
  raids.SetClan(clan_);
  // The feed is attached before the request, so that it hears of the raid by whichever way it
  // arrives first.
  feed_->Attach(raids);

  raids.Request(3, nullptr);
  ASSERT_EQ(answers.size(), 1u);
  answers[0](RequestResult(std::string(Command::CreateClanRaid),
                           ClanFeedServiceRaid(40, {kClanFeedServiceOwnId}), 0, std::nullopt, 1,
                           states[0]));
  // The push brings a second object with the same id 40. One line in the channel shows that raids
  // are matched by id and not by object.
  raids.OnRaidCreatedPush(
      Push(Command::ClanRaidCreated, ClanFeedServiceRaid(40, {kClanFeedServiceOwnId})));
  EXPECT_EQ(Lines(3), 1u);
  EXPECT_EQ(feed_->GetUnread(3), 1);
  // The removal carries just the raid's id, which is enough to take away both the notice and its
  // unread mark.
  raids.OnRaidRemovedPush(Push(Command::ClanRaidRemoved, [] {
    auto id = std::make_shared<protocol::Int64>();
    id->set_value(40);
    return id;
  }()));
  EXPECT_EQ(Lines(3), 0u);
  EXPECT_EQ(feed_->GetUnread(3), 0);
}

TEST_F(ClanFeedServiceTest, AChannelKeepsItsNewestLinesUpToTheCapacityAndItsRaidNotices) {
  clan_->get_raids().push_back(ClanFeedServiceRaid(1, {kClanFeedServiceMateId}));
  feed_->SyncClanRaids(clan_.get());
  for (int i = 0; i < ClanFeedService::kCapacity + 5; ++i) {
    feed_->OnChatEvent(
        Push(Command::ChatMessage,
             Chat(kClanFeedServiceMateId, ChatMessageType::CLAN, "line " + std::to_string(i))));
  }
  ASSERT_EQ(Lines(3), static_cast<std::size_t>(ClanFeedService::kCapacity));
  EXPECT_NE(feed_->FindRaidNotice(1), nullptr);
  EXPECT_EQ((*feed_->GetMessages(3))[0], feed_->FindRaidNotice(1)) << "the notice stays while its raid is open";
  EXPECT_EQ(dynamic_cast<const PlayerMessage&>(*(*feed_->GetMessages(3))[1]).message, "line 6");
  // The count includes the notice, which was never read.
  EXPECT_EQ(feed_->GetUnread(3), ClanFeedService::kCapacity) << "a dropped line no longer counts";
}

TEST_F(ClanFeedServiceTest, ARaidNoticeCarriesItsBossTitleFighterNeedsAndPrice) {
  ClanFeedService::Sources s = feed_sources_;
  // Gives a definition for boss 3 alone, so that raid 2, moved to boss 9 below, shows what a
  // notice holds without one. The return type is needed because the null and the pointer would not
  // deduce to one type.
  s.bossDef = [](std::int32_t bossId) -> std::shared_ptr<const RaidBossDef> {
    if (bossId != 3) return nullptr;
    auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "raid_ogre_caption", "", "", "",
                                              "", "");
    // This becomes the number of members the notice asks for; without a definition it falls back
    // to 1.
    boss->GetSettings().countValue = 4;
    boss->GetSettings().minimumDan = 2;
    pugi::xml_document doc;
    auto cost = doc.append_child(cost_names::kPackCostElement);
    cost.append_attribute(cost_names::kCurrency) = "lantern";
    cost.append_attribute(cost_names::kAmount) = 40;
    boss->GetSettings().defaultCost = std::make_shared<PackCostModifier>(cost);
    return boss;
  };
  // This is a copy, although the table is reached by reference, so it keeps the old entries while
  // the shared table is replaced.
  const auto saved = CurrencyDefinition::Table();
  CurrencyDefinition::Table() = {{"lantern", "ui/currencies/tickets", "currency_event_lanterns"}};
  s.bossFighter = [](std::int32_t bossId) { return bossId == 3 ? std::string("ogre") : std::string(); };
  // The new sources must be in place before the sync, which is when the notices are made and
  // filled in.
  feed_->SetSources(s);
  clan_->get_raids().push_back(ClanFeedServiceRaid(1, {kClanFeedServiceMateId}));
  clan_->get_raids().push_back(ClanFeedServiceRaid(2, {kClanFeedServiceMateId}));
  clan_->get_raids().back()->set_boss_id(9);
  feed_->SyncClanRaids(clan_.get());
  const auto known = feed_->FindRaidNotice(1);
  ASSERT_NE(known, nullptr);
  EXPECT_EQ(known->bossTitle, "raid_ogre_caption");
  EXPECT_EQ(known->bossFighter, "ogre");
  EXPECT_EQ(known->membersNeeded, 4);
  EXPECT_EQ(known->minimumDan, 2);
  EXPECT_EQ(known->sender, "Mate");
  EXPECT_EQ(known->priceCurrency, "lantern");
  EXPECT_EQ(known->priceAmount, 40);
  EXPECT_EQ(known->priceText, "currency_event_lanterns") << "the currency item's text";
  CurrencyDefinition::Table() = saved;
  const auto unknown = feed_->FindRaidNotice(2);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->bossTitle, "") << "a boss without a definition";
  EXPECT_EQ(unknown->bossFighter, "");
  EXPECT_EQ(unknown->membersNeeded, 1);
}

TEST_F(ClanFeedServiceTest, AFeedMadeBeforeTheManagersRaidClientFollowsItsRaidsOnceItComes) {
  // The fixture's own feed goes first, so the feed made below is the one that has to follow the
  // raids.
  feed_.reset();
  // With no host for raids, the manager has no raid client yet when the feed is made. Setting the
  // host earlier would leave the late arrival untested.
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
  OnlineServices::ResetForTests();
  auto clans = std::make_shared<ClanManager>(ClanManager::Sources{});
  // Hands out one and the same manager, so the feed and the test work with the same raid client.
  OnlineServices::Current().makers.clans = [clans] { return clans; };
  ASSERT_EQ(OnlineServices::Current().Clans(), clans);
  ClanFeedService feed;
  feed.SetSources(feed_sources_);
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = ClanRaidClient::MakeHosts(); });
  auto clan = std::make_shared<protocol::Clan>();
  clan->set_clan_id(4);
  // The clan is set after the host has come, and the client then holds this very clan.
  clans->SetOwnClan(clan);
  ClanRaidClient* raids = clans->RaidClient();
  ASSERT_NE(raids, nullptr);
  ASSERT_EQ(raids->GetClan(), clan);
  // Replaced before the push, so that handling the raid does not reach for real notices or toasts.
  raids->SetSources(QuietRaidSources());
  raids->OnRaidCreatedPush(
      Push(Command::ClanRaidCreated, ClanFeedServiceRaid(40, {kClanFeedServiceMateId})));
  EXPECT_NE(feed.FindRaidNotice(40), nullptr) << "the pushed raid is the clan chat's notice";
  // Services and hosts belong to the whole process, so they are emptied again for the tests that
  // follow.
  OnlineServices::ResetForTests();
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
}

TEST_F(ClanFeedServiceTest, ChatIsSentOnlyWithATextOnAChannel) {
  engine::LogCapture log;
  // An empty text and the channels 0 and 4 are refused before anything is sent, with one error
  // logged for each.
  feed_->SendChat("", 3);
  feed_->SendChat("hi", 0);
  feed_->SendChat("hi", 4);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
  feed_->SendChat("hi", 3);
  // The 3 in the record is the message type as a number, the same as the channel asked for.
  EXPECT_EQ(events_, (std::vector<std::string>{"send 3 hi"}));
  EXPECT_EQ(Lines(3), 0u) << "the line comes back as a push";
}

}  // namespace
}  // namespace riposte
