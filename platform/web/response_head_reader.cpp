#include "platform/web/response_head_reader.h"

#include <charconv>
#include <string>

namespace engine {
namespace {

std::string_view TrimView(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ResponseHeadReader::AddLine(std::string_view line, WebResponseHead& head) {
  if (line.starts_with("HTTP/")) {
    // A new response starts (after a redirect or an interim answer): forget the last one.
    head = WebResponseHead{};
    bytes_ = 0;
    head.status_line = std::string(TrimView(line));
    auto sp = head.status_line.find(' ');
    if (sp != std::string::npos) {
      auto rest = std::string_view(head.status_line).substr(sp + 1);
      auto sp2 = rest.find(' ');
      // A code that is no number in range reads as 0 (no answer), as a bad status line.
      const auto digits = rest.substr(0, sp2);
      long code = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
      head.code = error == std::errc() && end == digits.data() + digits.size() ? code : 0;
      if (sp2 != std::string_view::npos) head.reason = std::string(TrimView(rest.substr(sp2 + 1)));
    }
    return true;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return true;
  const std::string_view name = TrimView(line.substr(0, colon));
  const std::string_view value = TrimView(line.substr(colon + 1));
  if (head.headers.size() >= kMaxHeaders ||
      name.size() + value.size() > kMaxHeaderBytes - bytes_) {
    return false;
  }
  bytes_ += name.size() + value.size();
  head.headers.emplace_back(std::string(name), std::string(value));
  return true;
}

}  // namespace engine
