/*
 * Decides whether the game is online by asking the probe pages in turn and remembering the
 * outcome. IsOnline answers from the remembered state or goes on to CheckOnline, which calls
 * FetchProbe until one page gives a non-empty answer; ProbeAnswer decides what counts as one. The
 * addresses come from LoadProbeSettings, which reads a file and has ReadProbeSettings check it, or
 * directly from SetProbeAddresses. State, addresses and time-out live together in Probe(), so
 * addresses must be set before the first check for it to succeed.
 */
#include "net/network.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/web/www.h"

namespace riposte {

namespace {

struct ProbeState {
  Network::State state = Network::State::NotChecked;
  std::vector<std::string> addresses;
  int timeout_ms = Network::kProbeTimeoutMs;
};

ProbeState& Probe() {
  static ProbeState probe;
  return probe;
}

bool Reachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

bool Network::IsOnline() {
  if (!Reachable()) return false;
  // Only success is remembered: NotChecked and Offline probe again on each call, which may block.
  // A success also outlives a loss of reachability, and counts again without a probe once the
  // device reports a network.
  if (Probe().state == State::Online) return true;
  return CheckOnline();
}

bool Network::CheckOnline() {
  std::string answer;
  if (Reachable()) {
    // Stops at the first page that answers, so later pages cost time only when earlier ones fail.
    // Without reachability no request is made and the state becomes Offline.
    for (std::size_t i = 0; i < kProbeCount && answer.empty(); ++i) {
      const std::vector<std::string>& addresses = Probe().addresses;
      answer = FetchProbe(i < addresses.size() ? addresses[i] : std::string());
    }
  }
  if (answer.empty()) {
    Probe().state = State::Offline;
    Log::Info(kOfflineText);
  } else {
    Probe().state = State::Online;
    Log::Info(kOnlineText);
  }
  return Probe().state == State::Online;
}

std::string Network::FetchProbe(const std::string& address) {
  if (!IsAllowedAddress(address)) {
    Log::ErrorFormat(kProbeErrorFormat, address);
    return {};
  }
  try {
    engine::WWW www(address);
    // Set before the wait, because the body arrives during it.
    www.set_maxBodyBytes(kMaxProbeBodyBytes);
    // Bounded on the monotonic clock whatever the transport does.
    if (!www.WaitBlocking(static_cast<double>(Probe().timeout_ms) / 1000.0)) {
      www.Dispose();
      Log::ErrorFormat(kProbeErrorFormat, address);
      return {};
    }
    const auto& request = www.request();
    // A response code of 0 means that no HTTP status arrived, so there is no answer to judge.
    if (!request || request->isNetworkError() || request->responseCode() == 0) {
      Log::ErrorFormat(kProbeErrorFormat, address);
      return {};
    }
    // An HTTP error such as 404 passes the checks above and becomes an empty answer here, without
    // a log line.
    return ProbeAnswer(request->responseCode(), www.text());
  } catch (const std::exception&) {
    Log::ErrorFormat(kProbeErrorFormat, address);
    return {};
  }
}

Network::State Network::state() {
  return Probe().state;
}

void Network::SetProbeAddresses(std::vector<std::string> addresses) {
  Probe().addresses = std::move(addresses);
}

const std::vector<std::string>& Network::ProbeAddresses() {
  return Probe().addresses;
}

// All or nothing: addresses are returned only when the whole document passes, and error is written
// only on failure.
std::optional<std::vector<std::string>> Network::ReadProbeSettings(std::string_view xml,
                                                                   std::string& error) {
  if (xml.size() > kMaxSettingsBytes) {
    error = "the probe settings are larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("the probe settings do not parse: ") + parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node root = document.child("probe");
  if (!root) {
    error = "the probe settings have no <probe> element";
    return std::nullopt;
  }
  std::vector<std::string> addresses;
  for (const pugi::xml_node page : root.children("page")) {
    // Checked before the page is read, so a fourth page fails the document whatever its address
    // is.
    if (addresses.size() == kProbeCount) {
      error = "the probe settings name more than " + std::to_string(kProbeCount) + " pages";
      return std::nullopt;
    }
    // A missing attribute reads as empty text and is refused below like a bad address.
    const std::string address = page.attribute("address").as_string();
    if (address.size() > kMaxAddressLength || !IsAllowedAddress(address)) {
      // Pages are numbered from 1 in the message, and a long address is cut to 200 characters to
      // keep the log line short.
      error = "probe page " + std::to_string(addresses.size() + 1) +
              ": not an https address or a loopback http address: " +
              address.substr(0, std::min<std::size_t>(address.size(), 200));
      return std::nullopt;
    }
    addresses.push_back(address);
  }
  if (addresses.size() != kProbeCount) {
    error = "the probe settings name " + std::to_string(addresses.size()) + " pages, not " +
            std::to_string(kProbeCount);
    return std::nullopt;
  }
  return addresses;
}

bool Network::LoadProbeSettings(const std::string& path) {
  std::string text;
  {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      Log::Error("Network: cannot read the probe settings " + path);
      return false;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
      text.append(buffer, n);
      // Stops soon after the limit of 16384 bytes is passed, at most one buffer beyond it; the
      // surplus stays in text so that ReadProbeSettings sees the excess and refuses the file.
      if (text.size() > kMaxSettingsBytes) break;
    }
    std::fclose(file);
  }
  std::string error;
  auto addresses = ReadProbeSettings(text, error);
  // On failure the addresses set earlier stay in use.
  if (!addresses) {
    Log::Error("Network: " + path + ": " + error);
    return false;
  }
  SetProbeAddresses(std::move(*addresses));
  return true;
}

void Network::SetProbeTimeoutMs(int milliseconds) {
  // Zero and negative values become 1 ms, so the wait in FetchProbe is given a positive bound.
  Probe().timeout_ms = std::max(1, milliseconds);
}

int Network::ProbeTimeoutMs() {
  return Probe().timeout_ms;
}

std::string Network::ProbeAnswer(long status, std::string_view body) {
  if (status < 200 || status > 298) return {};
  // The fixed length is what makes success visible to CheckOnline: an empty body with status 200
  // still gives 80 NULs, which is not empty, and "ok" gives two letters and 78 NULs.
  std::string answer(kProbeAnswerChars, '\0');
  std::copy_n(body.begin(), std::min(body.size(), kProbeAnswerChars), answer.begin());
  return answer;
}

void Network::ResetForTests() {
  // Drops the addresses as well, so a test must set them again before it probes.
  Probe() = ProbeState();
}

}  // namespace riposte
