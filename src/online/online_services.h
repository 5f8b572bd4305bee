#pragma once
// The run's long-lived online services, all made together on the first access and kept while
// their owner lives (the loader's reset leaves them), and the range of server protocol versions
// the client accepts. Each slot is made by its maker; an empty maker leaves the slot empty. The
// owner builds the set and installs it for its life (OnlineServicesOwner): the runner's boot
// with the game's full set (app/runner.cpp), a test program, a benchmark or a fuzz entry with
// the standing five (raids, player, quests, players, clan feed). Current() reads the installed
// set and makes none. The content service is the data layer's (core/services/game_content.h)
// and is made first. Main thread.
#include <functional>
#include <memory>
#include <optional>

#include "online/lobby/lobby_parts.h"
#include "online/raids/raid_battle_sources.h"

namespace riposte {

class ClanFeedService;
class ClanManager;
class DailyQuestService;
class LeagueService;
class OnlinePlayers;
class PlayerState;
class ProfileSync;
class RaidClient;
class SeasonLeaderboardService;
class ShortClanCache;
class TimedOfferSchedule;

template <class T>
using OnlineServiceMaker = std::function<std::shared_ptr<T>()>;

// In the order the slots are made: a maker that asks for a later service gets an empty slot.
struct OnlineServiceMakers {
  OnlineServiceMaker<RaidClient> raids;
  OnlineServiceMaker<LeagueService> leagues;
  OnlineServiceMaker<PlayerState> player;
  OnlineServiceMaker<ProfileSync> sync;
  OnlineServiceMaker<SeasonLeaderboardService> seasons;
  OnlineServiceMaker<DailyQuestService> quests;
  OnlineServiceMaker<OnlinePlayers> players;
  OnlineServiceMaker<TimedOfferSchedule> offers;
  OnlineServiceMaker<ClanManager> clans;
  OnlineServiceMaker<ShortClanCache> shortClans;
  OnlineServiceMaker<ClanFeedService> clanFeed;
};

class OnlineServices {
 public:
  // The five every program makes.
  static OnlineServiceMakers Standing();
  // The game's: the standing five and the services the online client feeds.
  static OnlineServiceMakers Game();

  OnlineServices();
  ~OnlineServices();
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  // The set the living owner installed. A program that reaches for one with no owner stops
  // there, naming the fault.
  static OnlineServices& Current();

  // Read at the first access; a maker changed later waits for the next reset.
  OnlineServiceMakers makers;

  // What the raid lobby and its pages, the clan raid notice rows and the raid helpers read
  // besides their own state. The game leaves every part empty (each takes the game's own
  // source); tests set theirs, and the reset empties them.
  LobbyParts lobbySources;
  RaidNoticeRowParts noticeRowSources;
  RaidBattleSources raidBattleSources;

  // Makes the content service, then every slot (once).
  void EnsureMade();
  std::shared_ptr<RaidClient> Raids();
  std::shared_ptr<LeagueService> Leagues();
  std::shared_ptr<PlayerState> Player();
  std::shared_ptr<ProfileSync> Sync();
  std::shared_ptr<SeasonLeaderboardService> Seasons();
  std::shared_ptr<DailyQuestService> Quests();
  std::shared_ptr<OnlinePlayers> Players();
  std::shared_ptr<TimedOfferSchedule> Offers();
  std::shared_ptr<ClanManager> Clans();
  std::shared_ptr<ShortClanCache> ShortClans();
  std::shared_ptr<ClanFeedService> ClanFeed();

  int CurrentProtocolVersion();
  int MinProtocolVersion();
  void SetCurrentProtocolVersion(int version) { currentVersion_ = version; }
  void SetMinProtocolVersion(int version) { minVersion_ = version; }
  // The settings reader's server version within both bounds (inclusive).
  bool IsServerVersionSupported();
  bool IsVersionSupported(int serverVersion);

  // Forgets every service, maker, bound and source of the installed set, and the content service
  // (tests only: the game never tears down).
  static void ResetForTests();

 private:
  friend class OnlineServicesOwner;
  // Each made service goes, in the slots' order; the makers stay.
  void Forget();

  struct Made;
  bool made_ = false;
  std::unique_ptr<Made> services_;
  std::optional<int> currentVersion_;
  std::optional<int> minVersion_;
};

// Builds a set of online services and installs it while it lives; the set installed before comes
// back at its end. The services go while the set is still installed, so that one that asks for
// another on its way out finds the set.
class OnlineServicesOwner {
 public:
  explicit OnlineServicesOwner(OnlineServiceMakers makers = OnlineServices::Standing());
  ~OnlineServicesOwner();
  OnlineServicesOwner(const OnlineServicesOwner&) = delete;
  OnlineServicesOwner& operator=(const OnlineServicesOwner&) = delete;

  OnlineServices& services() { return *services_; }

 private:
  std::unique_ptr<OnlineServices> services_;
  OnlineServices* previous_;
};

}  // namespace riposte
