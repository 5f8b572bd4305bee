/*
 * Makes, holds and drops the online services of the installed set. An OnlineServicesOwner builds a
 * set, hands it the makers and points `installed` at it; nothing is made until an accessor runs
 * EnsureMade, which fills the slots in a fixed order. Later calls hand out the stored pointers.
 * The owner's end and the test reset both empty the slots through Forget. The protocol bounds are
 * cached in the same set but do not trigger the making.
 */
#include "online/online_services.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/services/game_content.h"
#include "data/settings_reader.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_manager.h"
#include "online/clans/short_clan_cache.h"
#include "online/online_players.h"
#include "online/player_state.h"
#include "online/profile_sync.h"
#include "online/quests/daily_quest_service.h"
#include "online/raids/raid_client.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/timed_offer_schedule.h"
#include "protocol/player_messages.h"

namespace riposte {
namespace {

template <class T>
std::shared_ptr<T> MakeDefault() {
  return std::make_shared<T>();
}

// The living owner's set; null when none lives.
OnlineServices* installed = nullptr;

}  // namespace

// Complete only in this file, so the header gets by with forward declarations of the services.
struct OnlineServices::Made {
  std::shared_ptr<RaidClient> raids;
  std::shared_ptr<LeagueService> leagues;
  std::shared_ptr<PlayerState> player;
  std::shared_ptr<ProfileSync> sync;
  std::shared_ptr<SeasonLeaderboardService> seasons;
  std::shared_ptr<DailyQuestService> quests;
  std::shared_ptr<OnlinePlayers> players;
  std::shared_ptr<TimedOfferSchedule> offers;
  std::shared_ptr<ClanManager> clans;
  std::shared_ptr<ShortClanCache> shortClans;
  std::shared_ptr<ClanFeedService> clanFeed;
};

// Slots with no maker here stay null: under this set Seasons() or Clans() returns null, and
// callers must check.
OnlineServiceMakers OnlineServices::Standing() {
  OnlineServiceMakers makers;
  makers.raids = &MakeDefault<RaidClient>;
  makers.player = &MakeDefault<PlayerState>;
  makers.quests = &MakeDefault<DailyQuestService>;
  makers.players = &MakeDefault<OnlinePlayers>;
  makers.clanFeed = &MakeDefault<ClanFeedService>;
  return makers;
}

OnlineServiceMakers OnlineServices::Game() {
  OnlineServiceMakers makers = Standing();
  makers.leagues = &MakeDefault<LeagueService>;
  makers.seasons = &MakeDefault<SeasonLeaderboardService>;
  makers.clans = &MakeDefault<ClanManager>;
  makers.shortClans = [] { return std::shared_ptr<ShortClanCache>(std::make_shared<Service15>()); };
  makers.offers = &MakeDefault<TimedOfferSchedule>;
  makers.sync = &MakeDefault<ProfileSync>;
  return makers;
}

OnlineServices::OnlineServices() : makers(Standing()), services_(std::make_unique<Made>()) {}

// Defaulted here because destroying the unique_ptr needs Made to be complete.
OnlineServices::~OnlineServices() = default;

OnlineServices& OnlineServices::Current() {
  if (!installed) {
    std::fputs("riposte: the online services were asked for with no owner to hold them\n", stderr);
    std::abort();
  }
  return *installed;
}

// previous_ takes the old pointer before the body replaces it, so owners can nest. It is a raw
// pointer: nested owners must end in the reverse order of their making.
OnlineServicesOwner::OnlineServicesOwner(OnlineServiceMakers makers)
    : services_(std::make_unique<OnlineServices>()), previous_(installed) {
  // The content service's holder is made first so that it outlives the services at exit.
  GameContent::Holder();
  services_->makers = std::move(makers);
  installed = services_.get();
}

OnlineServicesOwner::~OnlineServicesOwner() {
  // made_ stays true, so a service that asks for another while going gets the slot as it stands
  // and nothing is made anew.
  services_->Forget();
  installed = previous_;
}

void OnlineServices::EnsureMade() {
  if (made_) return;
  // Set first: a constructor that asks for a later service gets an empty slot, not a loop.
  made_ = true;
  GameContent::Service();
  Made& s = *services_;
  // A slot is filled only once its maker returns. The seasons maker, for example, can already
  // reach Raids() but gets null from Clans(). Calling an empty std::function would throw, hence
  // the test.
  const auto make = [](auto& slot, const auto& maker) {
    if (maker) slot = maker();
  };
  make(s.raids, makers.raids);
  make(s.leagues, makers.leagues);
  make(s.player, makers.player);
  make(s.sync, makers.sync);
  make(s.seasons, makers.seasons);
  make(s.quests, makers.quests);
  make(s.players, makers.players);
  make(s.offers, makers.offers);
  make(s.clans, makers.clans);
  make(s.shortClans, makers.shortClans);
  make(s.clanFeed, makers.clanFeed);
}

// Each accessor returns a shared_ptr copy, so a caller that keeps it keeps the service alive past
// Forget.
#define RIPOSTE_ONLINE_SLOT(Type, Accessor, member)     \
  std::shared_ptr<Type> OnlineServices::Accessor() {    \
    EnsureMade();                                       \
    return services_->member;                           \
  }
RIPOSTE_ONLINE_SLOT(RaidClient, Raids, raids)
RIPOSTE_ONLINE_SLOT(LeagueService, Leagues, leagues)
RIPOSTE_ONLINE_SLOT(PlayerState, Player, player)
RIPOSTE_ONLINE_SLOT(ProfileSync, Sync, sync)
RIPOSTE_ONLINE_SLOT(SeasonLeaderboardService, Seasons, seasons)
RIPOSTE_ONLINE_SLOT(DailyQuestService, Quests, quests)
RIPOSTE_ONLINE_SLOT(OnlinePlayers, Players, players)
RIPOSTE_ONLINE_SLOT(TimedOfferSchedule, Offers, offers)
RIPOSTE_ONLINE_SLOT(ClanManager, Clans, clans)
RIPOSTE_ONLINE_SLOT(ShortClanCache, ShortClans, shortClans)
RIPOSTE_ONLINE_SLOT(ClanFeedService, ClanFeed, clanFeed)
#undef RIPOSTE_ONLINE_SLOT

int OnlineServices::CurrentProtocolVersion() {
  // Asked for once and then kept; a value put in by the setter beforehand wins.
  if (!currentVersion_) currentVersion_ = protocol::QzvConstants::CurrentVersion();
  return *currentVersion_;
}

int OnlineServices::MinProtocolVersion() {
  if (!minVersion_) minVersion_ = protocol::QzvConstants::MinSupportedVersion();
  return *minVersion_;
}

bool OnlineServices::IsVersionSupported(int serverVersion) {
  // With bounds 5 and 7, versions 5 to 7 pass, while 4 and 8 do not.
  return MinProtocolVersion() <= serverVersion && serverVersion <= CurrentProtocolVersion();
}

bool OnlineServices::IsServerVersionSupported() {
  return IsVersionSupported(SettingsReader::Instance().serverVersion());
}

void OnlineServices::ResetForTests() {
  GameContent::ResetForTests();
  // The content service has been reset by now even when no set is installed.
  if (!installed) return;
  OnlineServices& s = *installed;
  s.made_ = false;
  s.currentVersion_.reset();
  s.minVersion_.reset();
  // The standing makers replace those the owner was given, so a test that needs leagues or clans
  // must set its makers again before the next access.
  s.makers = Standing();
  s.lobbySources = {};
  s.noticeRowSources = {};
  s.raidBattleSources = {};
  s.Forget();
}

// Explicit resets give first-to-last order, where Made's own destructor would run last to first.
// While one service goes, its slot and the earlier ones are null, but the later ones can still be
// reached.
void OnlineServices::Forget() {
  // Each old service goes in the slots' order.
  Made& m = *services_;
  m.raids.reset();
  m.leagues.reset();
  m.player.reset();
  m.sync.reset();
  m.seasons.reset();
  m.quests.reset();
  m.players.reset();
  m.offers.reset();
  m.clans.reset();
  m.shortClans.reset();
  m.clanFeed.reset();
}

}  // namespace riposte
