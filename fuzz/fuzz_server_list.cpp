// The server list is the answer of a web address: whatever it holds, the reader either refuses it
// with its own error or gives endpoints within the list's bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/session/server_list.h"
#include "online/session/session_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace sn = riposte::names::session;
  try {
    const auto endpoints =
        riposte::ServerListProvider::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (endpoints.size() > sn::kMaxListEndpoints) __builtin_trap();
    for (const auto& e : endpoints) {
      if (e.port < 1 || e.port > 65535 || e.host.empty() || e.host.size() > sn::kMaxHostBytes) __builtin_trap();
      for (char c : e.host) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) __builtin_trap();
      }
    }
  } catch (const riposte::ServerListError&) {
  }
  return 0;
}
