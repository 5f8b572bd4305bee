#pragma once
// The online session as the screens see it while the game runs headless and offline: no server
// session, no player state from the server (its gems read -1 and it holds no permission or
// currency), the raid feature unavailable, and the online client's ready action and the
// notifier's change event that the hub subscribes to (raised by the session once it exists).
#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "online/session/server_session.h"
#include "platform/engine/event.h"

namespace riposte {

class PlayerState {
 public:
  // The tester permission bit.
  static constexpr std::uint32_t kTesterPermission = 0x40000000u;
  static bool HasPermission(std::uint32_t bit) {
    (void)bit;
    return false;
  }
  static std::int64_t GetGems() { return -1; }
  // The amount of the named currency the server holds for the player (0 when it holds none).
  static std::int64_t GetCurrency(const std::string& name);

  // The named amounts in the order they first arrived.
  using CurrencyTable = std::vector<std::pair<std::string, std::int32_t>>;
  static const CurrencyTable& GetCurrencyTable();
  // Stores an amount and raises CurrenciesChanged; a currency whose name holds the flag marker
  // going from nothing to a positive amount sets the new-currency flag.
  static void ApplyCurrency(const std::string& name, std::int32_t amount);
  static void ClearCurrencies();
  static engine::Event<>& CurrenciesChanged();
  static constexpr const char* kFlaggedMarker = "event_";
  // Set when a flagged currency first arrives; the currency dropdown clears it when it opens.
  static bool NewCurrencyFlag();
  static void SetNewCurrencyFlag(bool on);
  // The player's three content selections; the profile hands its stored ones over when it is
  // made and stores them again when asked.
  static const std::array<std::string, 3>& GetSelections();
  static void SetSelections(const std::array<std::string, 3>& selections);
  // With save, the profile stores the three selections (without a profile nothing is stored).
  static void SetFirstSelection(std::string text, bool save);
  // Whether the player belongs to a clan; the session sets it, offline never.
  static bool IsInClan();
  static void SetInClan(bool inClan);
};

// The clans the session knows; so far only the player's own clan record, when it has one.
class ClanManager {
 public:
  bool HasPlayerClan() const { return playerClan_.has_value(); }
  const std::any& GetPlayerClan() const { return playerClan_; }
  void SetPlayerClan(std::any record) { playerClan_ = std::move(record); }

 private:
  std::any playerClan_;
};

class RaidClient {
 public:
  static bool IsAvailable() { return false; }
  static engine::Event<>& AvailabilityChanged();
  // The raid state the screens reset on navigation.
  static void SetState(int state) { State() = state; }
  static int GetState() { return State(); }

 private:
  static int& State();
};

class OnlineClient {
 public:
  static engine::Event<>& Ready();
  // The server clock (ms since 1970): the event hub's, set from the server's time.
  static int64_t ServerNowMs();
  static int64_t ServerNowSeconds() { return ServerNowMs() / 1000; }
};

class OnlineNotifier {
 public:
  static engine::Event<>& Changed();
};

}  // namespace riposte
