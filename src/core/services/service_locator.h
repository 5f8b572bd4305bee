#pragma once
// Static access to the fourteen long-lived meta-game services, all created together on the first
// access and kept for the process (the loader's reset leaves them). Each service is its owner's
// class, made by the factory its owner installs, else by the standing factory the owner's
// library set when it was linked in (kept across the tests' reset); a slot with neither stays
// empty. The
// content service belongs to the data layer and is made here directly. Also the range of server
// protocol versions the client accepts. Main thread.
#include <functional>
#include <memory>

namespace riposte {

class ContentService;
class RaidClient;
class LeagueService;
class PlayerState;
class Service7;
class ProfileSync;
class SeasonLeaderboardService;
// Slot 9 keeps its accessor name.
using SeasonService = SeasonLeaderboardService;
// Slot 10 is the daily quest service; its accessor keeps the older name.
class DailyQuestService;
using QuestService = DailyQuestService;
class OnlinePlayers;
// The player cache's slot holds the online folder's cache.
using PlayerCache = OnlinePlayers;
class TimedOfferSchedule;
using Service13 = TimedOfferSchedule;
class ClanManager;
class PackService;
class Service15;
class ClanFeedService;
using Service16 = ClanFeedService;

class ServiceLocator {
 public:
  template <class T>
  using Factory = std::function<std::shared_ptr<T>()>;

  static void EnsureInitialized();

#define RIPOSTE_SERVICE_SLOT(Type)                         \
  static std::shared_ptr<::riposte::Type> Type();          \
  static void Set##Type##Factory(Factory<::riposte::Type> factory); \
  static void SetStanding##Type##Factory(Factory<::riposte::Type> factory);
  RIPOSTE_SERVICE_SLOT(RaidClient)
  RIPOSTE_SERVICE_SLOT(LeagueService)
  RIPOSTE_SERVICE_SLOT(PlayerState)
  RIPOSTE_SERVICE_SLOT(Service7)
  RIPOSTE_SERVICE_SLOT(ProfileSync)
  RIPOSTE_SERVICE_SLOT(SeasonService)
  RIPOSTE_SERVICE_SLOT(QuestService)
  RIPOSTE_SERVICE_SLOT(PlayerCache)
  RIPOSTE_SERVICE_SLOT(Service13)
  RIPOSTE_SERVICE_SLOT(ClanManager)
  RIPOSTE_SERVICE_SLOT(PackService)
  RIPOSTE_SERVICE_SLOT(Service15)
  RIPOSTE_SERVICE_SLOT(Service16)
#undef RIPOSTE_SERVICE_SLOT
  static std::shared_ptr<::riposte::ContentService> ContentService();

  static int CurrentProtocolVersion();
  static int MinProtocolVersion();
  static void SetCurrentProtocolVersion(int version);
  static void SetMinProtocolVersion(int version);
  // The settings reader's server version within both bounds (inclusive).
  static bool IsServerVersionSupported();
  static bool IsVersionSupported(int serverVersion);

  // Forgets every service, installed factory and bound (tests only: the game never tears down).
  static void ResetForTests();
};

}  // namespace riposte
