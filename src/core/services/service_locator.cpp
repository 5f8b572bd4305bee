/*
 * Builds every service slot in one pass on the first access and caches the two protocol version
 * bounds. An accessor runs EnsureInitialized and then hands out whatever its slot holds, which may
 * be null. Factories therefore have to be installed before the first access to any service; one
 * set later is kept but not run until a reset allows another pass. The version functions do not
 * trigger that pass.
 */
#include "core/services/service_locator.h"

#include <optional>

#include "data/content_service.h"
#include "data/settings_reader.h"
#include "protocol/player_messages.h"

namespace riposte {
namespace {

// Set by the owners' libraries as they are linked in; never reset.
template <class T>
ServiceLocator::Factory<T>& Standing() {
  // Allocated once and never freed, so a library can set its factory during static initialization,
  // whatever the order, and no static destructor removes it.
  static auto* factory = new ServiceLocator::Factory<T>();
  return *factory;
}

// One service with its installed factory. The installed one wins even when it returns null: the
// standing factory is tried only when none is installed.
template <class T>
struct Slot {
  std::shared_ptr<T> service;
  ServiceLocator::Factory<T> factory;
  void Make() {
    if (factory) {
      service = factory();
    } else if (const auto& standing = Standing<T>()) {
      service = standing();
    }
  }
};

struct LocatorState {
  bool initialized = false;
  // Empty until first read or set, which tells "not looked up yet" apart from any real version
  // number.
  std::optional<int> currentVersion;
  std::optional<int> minVersion;
  std::shared_ptr<ContentService> content;
  Slot<RaidClient> raid;
  Slot<LeagueService> league;
  Slot<PlayerState> player;
  Slot<Service7> service7;
  Slot<ProfileSync> profileSync;
  Slot<SeasonService> season;
  Slot<QuestService> quest;
  Slot<PlayerCache> playerCache;
  Slot<Service13> service13;
  Slot<ClanManager> clan;
  Slot<PackService> pack;
  Slot<Service15> service15;
  Slot<Service16> service16;
};

LocatorState& S() {
  static LocatorState s;
  return s;
}

}  // namespace

void ServiceLocator::EnsureInitialized() {
  LocatorState& s = S();
  if (s.initialized) return;
  // Set first: a constructor that asks for a later service gets an empty slot, not a loop.
  s.initialized = true;
  s.content = std::make_shared<::riposte::ContentService>();
  // The order matters: a factory that asks for a service made further down receives null, while
  // the content service and the slots above are ready.
  s.raid.Make();
  s.league.Make();
  s.player.Make();
  s.service7.Make();
  s.profileSync.Make();
  s.season.Make();
  s.quest.Make();
  s.playerCache.Make();
  s.service13.Make();
  s.clan.Make();
  s.pack.Make();
  s.service15.Make();
  s.service16.Make();
}

std::shared_ptr<ContentService> ServiceLocator::ContentService() {
  EnsureInitialized();
  return S().content;
}

// Generates the accessor and both setters for a slot. The types are written with `::riposte::`
// because inside the class the accessor has the same name and would hide the type.
#define RIPOSTE_SERVICE_SLOT(Type, member)                                            \
  std::shared_ptr<::riposte::Type> ServiceLocator::Type() {                           \
    EnsureInitialized();                                                              \
    return S().member.service;                                                        \
  }                                                                                   \
  void ServiceLocator::Set##Type##Factory(Factory<::riposte::Type> factory) {         \
    S().member.factory = std::move(factory);                                          \
  }                                                                                   \
  void ServiceLocator::SetStanding##Type##Factory(Factory<::riposte::Type> factory) { \
    Standing<::riposte::Type>() = std::move(factory);                                 \
  }
// Each line pairs a type with its LocatorState member. The order here has no effect on creation,
// which follows EnsureInitialized.
RIPOSTE_SERVICE_SLOT(RaidClient, raid)
RIPOSTE_SERVICE_SLOT(LeagueService, league)
RIPOSTE_SERVICE_SLOT(PlayerState, player)
RIPOSTE_SERVICE_SLOT(Service7, service7)
RIPOSTE_SERVICE_SLOT(ProfileSync, profileSync)
RIPOSTE_SERVICE_SLOT(SeasonService, season)
RIPOSTE_SERVICE_SLOT(QuestService, quest)
RIPOSTE_SERVICE_SLOT(PlayerCache, playerCache)
RIPOSTE_SERVICE_SLOT(Service13, service13)
RIPOSTE_SERVICE_SLOT(ClanManager, clan)
RIPOSTE_SERVICE_SLOT(PackService, pack)
RIPOSTE_SERVICE_SLOT(Service15, service15)
RIPOSTE_SERVICE_SLOT(Service16, service16)
#undef RIPOSTE_SERVICE_SLOT

int ServiceLocator::CurrentProtocolVersion() {
  auto& v = S().currentVersion;
  // The protocol constant is read once; a version set beforehand keeps it from being read at all.
  if (!v) v = protocol::QzvConstants::CurrentVersion();
  return *v;
}

int ServiceLocator::MinProtocolVersion() {
  auto& v = S().minVersion;
  if (!v) v = protocol::QzvConstants::MinSupportedVersion();
  return *v;
}

void ServiceLocator::SetCurrentProtocolVersion(int version) { S().currentVersion = version; }
void ServiceLocator::SetMinProtocolVersion(int version) { S().minVersion = version; }

// Both ends count: with bounds 3 and 5, versions 3, 4 and 5 pass while 2 and 6 fail. A minimum
// above the current version accepts nothing.
bool ServiceLocator::IsVersionSupported(int serverVersion) {
  return MinProtocolVersion() <= serverVersion && serverVersion <= CurrentProtocolVersion();
}

bool ServiceLocator::IsServerVersionSupported() {
  return IsVersionSupported(SettingsReader::Instance().serverVersion());
}

// Standing factories live outside this state, so the next access builds from them again.
void ServiceLocator::ResetForTests() { S() = LocatorState(); }

}  // namespace riposte
