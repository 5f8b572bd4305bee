// The response head reader on any header lines a server may send (one line per '\n').
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/web/response_head_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  engine::ResponseHeadReader reader;
  engine::WebResponseHead head;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    // The line keeps its '\n', and a last line without one is taken whole: "a\nb" gives "a\n",
    // then "b". It is never empty, so the loop always advances.
    const auto line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    const auto before = head.headers.size();
    // A refused line must not change the header count; reading then goes on with the same reader
    // and head, so the limits below are checked after refusals too.
    if (!reader.AddLine(line, head) && head.headers.size() != before) std::abort();
    std::size_t bytes = 0;
    for (const auto& [name, value] : head.headers) bytes += name.size() + value.size();
    if (head.headers.size() > engine::ResponseHeadReader::kMaxHeaders ||
        bytes > engine::ResponseHeadReader::kMaxHeaderBytes) {
      std::abort();
    }
  }
  return 0;
}
