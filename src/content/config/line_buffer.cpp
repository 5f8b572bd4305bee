/*
 * Collects text as bytes with one '\n' per call, so "a\r\nb" is stored as the single line "ab".
 */
#include "content/config/line_buffer.h"


namespace riposte {
namespace {

constexpr char kLineEnd = '\n';

}  // namespace

void LineBuffer::WriteLine(std::string_view text) {
  for (char c : text) {
    if (c != kLineEnd && c != '\r') bytes_.push_back(static_cast<uint8_t>(c));
  }
  bytes_.push_back(static_cast<uint8_t>(kLineEnd));
}

}  // namespace riposte
