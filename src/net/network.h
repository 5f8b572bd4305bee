#pragma once
// Whether the game reaches the internet. The engine's reachability only says that an interface
// is up, so it is confirmed by a small answer from one of three probe pages, and a success is
// remembered. The probe blocks its caller: at most three requests of kProbeTimeoutMs each.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class Network {
 public:
  enum class State : int32_t { NotChecked = 0, Online = 1, Offline = 3 };

  static constexpr std::size_t kProbeCount = 3;
  static constexpr int kProbeTimeoutMs = 5000;
  // An accepted answer is this many characters, NUL-filled: never empty, never compared.
  static constexpr std::size_t kProbeAnswerChars = 80;
  // A probe page is small; a longer body fails the request.
  static constexpr std::size_t kMaxProbeBodyBytes = std::size_t{1} << 20;
  static constexpr std::string_view kOnlineText = "Network: the game is online";
  static constexpr std::string_view kOfflineText = "Network: the game is offline";
  static constexpr std::string_view kProbeErrorFormat = "Network: no answer from the probe page {0}";
  // The settings document: <probe><page address="..."/> (three times)</probe>.
  static constexpr std::size_t kMaxSettingsBytes = 16 * 1024;
  static constexpr std::size_t kMaxAddressLength = 2048;

  // Nothing to set up: the start-up calls it with the other persistent singletons.
  static void Init() {}
  // Trusts a remembered success while the device reports reachability; probes otherwise.
  // Without reachability: false, the state unchanged, nothing logged.
  static bool IsOnline();
  // Always probes (with reachability), stores and logs the state.
  static bool CheckOnline();
  // One blocking request: the answer text, or empty when the page did not answer with 2xx
  // (200 to 298). A failed request is logged with its address.
  static std::string FetchProbe(const std::string& address);
  static State state();

  // The three pages, tried in order; a missing or refused address counts as not answering.
  static void SetProbeAddresses(std::vector<std::string> addresses);
  static const std::vector<std::string>& ProbeAddresses();
  // Reads the settings document's addresses (exactly three); the error names what is wrong.
  static std::optional<std::vector<std::string>> ReadProbeSettings(std::string_view xml,
                                                                   std::string& error);
  // Reads the settings file at `path` into the probe addresses; false (logged) when it cannot.
  static bool LoadProbeSettings(const std::string& path);
  // The time-out of each probe request (kProbeTimeoutMs unless a run or test changes it).
  static void SetProbeTimeoutMs(int milliseconds);
  static int ProbeTimeoutMs();

  // What a reply gives: the NUL-filled first kProbeAnswerChars bytes of the body for a status
  // of 200 to 298, empty for any other status.
  static std::string ProbeAnswer(long status, std::string_view body);
  // An https address with a host, or an http address on the loopback host; no user part, no
  // white space or control characters.
  static bool IsAllowedAddress(std::string_view address);

  static void ResetForTests();
};

}  // namespace riposte
