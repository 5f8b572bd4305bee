/*
 * Runs a real ClanManager and ClanRaidClient on replaced surroundings. Install puts in the
 * profile, the players service and the raid hosts; SetClan then builds a clan for the manager, and
 * the setClan host hands a clan on to the raid client. What that client sends lands in `sent` with
 * its answer handler, and stays open until the test calls Answer with its index. The hosts and
 * sources capture the scene itself, so it has to stay alive while they are in use, and Uninstall
 * has to run before it goes away.
 */
#pragma once
// The clan around a clan raid room: the local player (id 7) in clan 3 with members 21 and 22,
// each named in the player cache (the server knows no one else), the shipped clan settings, and
// a clan manager whose raid client (through the online hosts) records what it sends and knows boss 11 with `needed`
// members (-1: no definition). Install before anything asks the online services for one.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/player_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"
#include "tests/support/source_files.h"

namespace riposte::testing {

class ClanRoomScene {
 public:
  static constexpr std::int64_t kOwnId = 7;
  static constexpr std::int64_t kRaidId = 500;
  static constexpr std::int32_t kBossId = 11;

  // One request as the raid client handed it over; handler and state are kept so that Answer can
  // complete it later.
  struct Sent {
    std::string command;
    std::int64_t value = 0;
    ResultHandler answer;
    std::any state;
  };

  // bossDef reads this at each call, so a test may change it after Install; 0 still counts as a
  // defined boss.
  int needed = 3;
  std::shared_ptr<ClanManager> clans;
  std::shared_ptr<protocol::Clan> clan;
  std::vector<Sent> sent;

  static std::shared_ptr<protocol::ClanRaid> Raid(std::vector<std::int64_t> members, bool inBattle = false,
                                                  std::int64_t id = kRaidId) {
    auto raid = std::make_shared<protocol::ClanRaid>();
    raid->set_id(id);
    raid->set_boss_id(kBossId);
    raid->get_members() = std::move(members);
    raid->set_in_battle(inBattle);
    return raid;
  }

  // The makers and raid hosts go in before the ClanManager is constructed and before Cache, at the
  // end, asks for the players service.
  void Install() {
    OnlineServices::ResetForTests();
    profileDoc_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
    // Each lookup is answered inside the send call with an empty list and code 0, so an unknown id
    // ends as a reply without names and leaves no request open.
    OnlineServices::Current().makers.players = [] {
      return std::make_shared<OnlinePlayers>([](const protocol::PlayerIds&, ResultHandler answer, std::any state) {
        answer(RequestResult(std::string(protocol::Command::GetShortPlayers), std::make_shared<protocol::ShortPlayers>(),
                             0, std::nullopt, 1, std::move(state)));
        return 1;
      });
    };
    // Taken before the change below, so that Uninstall can put back what stood here.
    savedHosts_ = OnlineHosts::Current().clanRaids;
    OnlineHosts::Modify([this](OnlineHosts& hosts) {
      hosts.clanRaids.make = [this](ClanManager&) {
        auto raids = std::make_shared<ClanRaidClient>();
        raids->SetSources(RaidSources());
        return raids;
      };
      // Without a raid client the clan goes nowhere, and the two flags below read false.
      hosts.clanRaids.setClan = [](ClanManager& manager, const std::shared_ptr<protocol::Clan>& own) {
        if (auto* raids = manager.get_RaidClient()) raids->SetClan(own);
      };
      hosts.clanRaids.isInOpenRaid = [](const ClanManager& manager) {
        return manager.get_RaidClient() && manager.get_RaidClient()->IsInOpenRaid();
      };
      hosts.clanRaids.isInAnyRaid = [](const ClanManager& manager) {
        return manager.get_RaidClient() && manager.get_RaidClient()->IsInAnyRaid();
      };
    });
    clans = std::make_shared<ClanManager>(ClanManager::Sources{});
    OnlineServices::Current().makers.clans = [this] { return clans; };
    pugi::xml_document settings;
    // A fatal assertion returns from this function alone: if the file can't be loaded, the
    // settings, the own player and the cached names are left out and the caller runs on.
    ASSERT_TRUE(settings.load_file((SourceRoot() / "assets" / "data" / "content" / "clan.xml").c_str()));
    GameContent::Service()->SetClanSettings(ContentTableParsers::ParseClanTable(settings.root()));
    ApplyOwnPlayer();
    // The cached names read "Fighter 7", "Fighter 21" and "Fighter 22".
    for (std::int64_t id : {kOwnId, std::int64_t{21}, std::int64_t{22}}) Cache(id, "Fighter " + std::to_string(id));
  }

  // `sent` and `needed` keep their values, so they can still be read afterwards.
  void Uninstall() {
    clans.reset();
    clan.reset();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.clanRaids = savedHosts_; });
    OnlineServices::ResetForTests();
    GameData::SetProfile(nullptr);
  }

  static void Cache(std::int64_t id, const std::string& name,
                    protocol::PlayerStatus status = protocol::PlayerStatus::ONLINE) {
    auto player = std::make_shared<protocol::ShortPlayer>();
    player->set_player_id(id);
    player->set_display_name(name);
    player->set_dan(3);
    player->set_status(status);
    OnlineServices::Current().Players()->Store(player);
  }

  // The own clan: the player (with the role given) and members 21 and 22, holding the raid.
  void SetClan(const std::shared_ptr<protocol::ClanRaid>& raid, protocol::ClanRole ownRole = protocol::ClanRole::LEADER) {
    auto own = std::make_shared<protocol::Clan>();
    own->set_clan_id(3);
    own->set_name("Ravens");
    for (std::int64_t id : {kOwnId, std::int64_t{21}, std::int64_t{22}}) {
      auto member = std::make_shared<protocol::ClanMember>();
      member->set_player_id(id);
      member->set_role(id == kOwnId ? ownRole : protocol::ClanRole::NOVICE);
      own->get_members().push_back(member);
    }
    // A null raid gives a clan without raids.
    if (raid) own->get_raids().push_back(raid);
    // Set before the manager is told, so a handler that runs inside SetOwnClan already finds the
    // new clan here.
    clan = own;
    clans->SetOwnClan(own);
  }

  // Dereferences without a check, so the manager must hold a raid client by now.
  ClanRaidClient& Raids() { return *clans->get_RaidClient(); }

  // What was sent, with the Int64 request's value.
  std::vector<std::string> Commands() const {
    // Value 500 is added after a space; 0 adds nothing, so an Int64 request of 0 looks like one
    // without a number.
    std::vector<std::string> commands;
    for (const auto& s : sent) commands.push_back(s.command + (s.value ? " " + std::to_string(s.value) : ""));
    return commands;
  }
  // Completes the request with code 0. An index that was not sent makes `at` throw. The entry
  // stays in the list, so the indexes of later requests do not shift.
  void Answer(std::size_t index, std::shared_ptr<protocol::Message> payload) {
    Sent& request = sent.at(index);
    request.answer(RequestResult(request.command, std::move(payload), 0, std::nullopt, 1, request.state));
  }

 private:
  // The clan id 3 has to match the one SetClan gives its clan.
  static void ApplyOwnPlayer() {
    auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
    shortPlayer->set_player_id(kOwnId);
    shortPlayer->set_clan_id(3);
    auto pub = std::make_shared<protocol::PublicPlayer>();
    pub->set_short_player(shortPlayer);
    auto player = std::make_shared<protocol::Player>();
    player->set_public_player(pub);
    PlayerState::Apply(player);
  }
  ClanRaidClient::Sources RaidSources() {
    ClanRaidClient::Sources sources;
    sources.send = [this](std::string_view command, const protocol::Message& message, ResultHandler answer,
                          std::any state) {
      Sent request{std::string(command), 0, std::move(answer), std::move(state)};
      // The message is the caller's object and is not kept, so its number is read now; for other
      // message types the cast gives null and the value stays 0.
      if (const auto* value = dynamic_cast<const protocol::Int64*>(&message)) request.value = value->get_value();
      sent.push_back(std::move(request));
      // The size after the push, so ids count from 1: the entry at index 0 gets id 1.
      return static_cast<std::int32_t>(sent.size());
    };
    sources.localPlayerId = [] { return kOwnId; };
    sources.inClan = [] { return true; };
    sources.setWasInClanRaid = [](bool) {};
    sources.notices = [] { return static_cast<NoticeQueue*>(nullptr); };
    // Built anew on each call: with `needed` at 3, boss 11 gets countValue 3 and boss 12 gives
    // null.
    sources.bossDef = [this](std::int32_t bossId) -> std::shared_ptr<const RaidBossDef> {
      if (bossId != kBossId || needed < 0) return nullptr;
      auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "raid_ogre_caption", "", "",
                                                "", "", "");
      boss->GetSettings().raidId = kBossId;
      boss->GetSettings().countValue = needed;
      return boss;
    };
    return sources;
  }

  // A pugixml node is a handle into its document, and the profile is built from such a node, so
  // the document lives in the scene and not in Install.
  pugi::xml_document profileDoc_;
  ClanRaidHosts savedHosts_;
};

}  // namespace riposte::testing
