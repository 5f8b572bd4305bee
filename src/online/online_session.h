#pragma once
// The online session as the screens see it while the game runs headless and offline: no server
// session, no player state from the server (its gems read -1 and it holds no permission or
// currency), the raid feature unavailable, and the online client's ready action and the
// notifier's change event that the hub subscribes to (raised by the session once it exists).
#include <array>
#include <cstdint>
#include <string>

#include "online/server_session.h"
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
  // The amount of the named currency the server holds for the player.
  static std::int64_t GetCurrency(const std::string& name) {
    (void)name;
    return 0;
  }
  // The player's three content selections; the profile hands its stored ones over when it is
  // made and stores them again when asked.
  static const std::array<std::string, 3>& GetSelections();
  static void SetSelections(const std::array<std::string, 3>& selections);
  // With save, the profile stores the three selections (without a profile nothing is stored).
  static void SetFirstSelection(std::string text, bool save);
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
};

class OnlineNotifier {
 public:
  static engine::Event<>& Changed();
};

}  // namespace riposte
