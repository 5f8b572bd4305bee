// The list's reader on its own: it reads outside input and is fuzzed apart from the rest.
#include "online/session/server_list.h"

#include <charconv>
#include <string>

#include "foundation/json/json.h"
#include "foundation/log.h"
#include "online/session/session_names.h"

namespace riposte {
namespace {

namespace sn = names::session;

// Accepts bytes 0x21 to 0x7E only, so spaces, control bytes, DEL and every byte of a non-ASCII
// character refuse the host.
bool IsPrintableHost(std::string_view host) {
  if (host.empty() || host.size() > sn::kMaxHostBytes) return false;
  for (char c : host) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

}  // namespace

std::vector<ServerEndpoint> ServerListProvider::Parse(std::string_view text) {
  if (text.size() > sn::kMaxListAnswerBytes) {
    throw ServerListError("the server list is larger than " + std::to_string(sn::kMaxListAnswerBytes) + " bytes");
  }
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const JsonParseError& e) {
    throw ServerListError(std::string("the server list is no JSON: ") + e.what());
  }
  std::vector<ServerEndpoint> endpoints;
  if (!root || !root->IsObject()) return endpoints;
  for (const auto& [name, value] : root->Pairs()) {
    const std::size_t colon = name.find(':');
    // Exactly one colon is allowed, so an IPv6 literal such as "::1:80" is skipped, not split at a
    // wrong place.
    if (colon == std::string::npos || name.find(':', colon + 1) != std::string::npos) {
      Log::Warning("Server list: skipped " + name.substr(0, sn::kMaxHostBytes) + " (not host:port)");
      continue;
    }
    const std::string_view host(name.data(), colon);
    const std::string_view portText(name.data() + colon + 1, name.size() - colon - 1);
    std::int64_t port = 0;
    const char* end = portText.data() + portText.size();
    auto [ptr, error] = std::from_chars(portText.data(), end, port, 10);
    // "80a" stops at the letter and throws; "70000" is read whole and goes on to the range check.
    // Digits too many for 64 bits still count as a number. The port is judged before the host, so
    // a bad port fails the answer even beside an unusable host.
    if (portText.empty() || ptr != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
      throw ServerListError("the server list names a port that is not a number: " +
                            std::string(portText.substr(0, 32)));
    }
    // The error is tested as well because from_chars leaves the port untouched at 0 on overflow.
    if (error == std::errc::result_out_of_range || port < 1 || port > 65535) {
      Log::Warning("Server list: skipped a port outside 1-65535: " + std::string(portText.substr(0, 32)));
      continue;
    }
    if (!IsPrintableHost(host)) {
      Log::Warning("Server list: skipped a host that is empty, longer than 253 bytes or not printable");
      continue;
    }
    // Checked after the skips, so skipped members take no room. Members behind the break are not
    // read, and a malformed port among them no longer throws.
    if (endpoints.size() >= sn::kMaxListEndpoints) {
      Log::Warning("Server list: only the first " + std::to_string(sn::kMaxListEndpoints) + " servers are kept");
      break;
    }
    ServerEndpoint endpoint;
    endpoint.host = std::string(host);
    endpoint.port = static_cast<std::int32_t>(port);
    // A weight that is missing or not a number becomes 0; the endpoint is still kept.
    endpoint.weight = value && value->IsNumber() ? value->GetFloat() : 0.0f;
    endpoints.push_back(std::move(endpoint));
  }
  return endpoints;
}

}  // namespace riposte
