#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "net/network.h"

// Apart from the probe, so that readers of settings can check addresses without the web layer.
namespace riposte {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool Network::IsAllowedAddress(std::string_view address) {
  if (address.size() > kMaxAddressLength) return false;
  if (std::any_of(address.begin(), address.end(), [](unsigned char c) {
        return c <= 0x20 || c == 0x7f;
      })) {
    return false;
  }
  bool secure = false;
  std::string_view rest;
  if (StartsWith(address, "https://")) {
    secure = true;
    rest = address.substr(8);
  } else if (StartsWith(address, "http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // A user part would hide the real host behind a harmless-looking one.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  std::string_view host;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  if (host.empty()) return false;
  if (secure) return true;
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]";
}

}  // namespace riposte
