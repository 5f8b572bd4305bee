#pragma once
// Reads the header lines of an HTTP response, one at a time as the transport hands them over
// (line ends included), into the head being collected. A status line ("HTTP/...") starts a new
// head, so only the last response of a redirect chain or after an interim answer is kept;
// "Name: value" lines add a header (name and value trimmed); other lines (the empty line that
// ends the head, folded continuations) add nothing.
// A server decides what arrives here: one head keeps at most kMaxHeaders headers of at most
// kMaxHeaderBytes in all; a line beyond either answers false and adds nothing.
#include <cstddef>
#include <string_view>

#include "platform/web/web_transport.h"

namespace engine {

class ResponseHeadReader {
 public:
  static constexpr std::size_t kMaxHeaders = 512;
  static constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

  // False when the line would take the head beyond its bounds.
  bool AddLine(std::string_view line, WebResponseHead& head);

 private:
  std::size_t bytes_ = 0;  // names and values kept since the last status line
};

}  // namespace engine
