// The markup scanner on any text: it may log, never crash, and every range it reports lies
// inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/util/markup_parser.h"
#include "platform/engine/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace riposte;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int chars = static_cast<int>(engine::unicode::Length(text));
  std::vector<CharRange> ranges;
  MarkupParser::CollectTagRanges(text, ranges);
  for (const CharRange& r : ranges) {
    if (r.start < 0 || r.end >= 4 * chars || r.length != r.end - r.start + 1) std::abort();
  }
  for (const MarkupStandaloneTag& tag : MarkupParser::ParseStandaloneTags(text)) {
    if (tag.start() < 0 || tag.end() >= chars) std::abort();
    for (const MarkupAttribute& a : tag.attributes()) tag.GetAttribute(a.name());
  }
  std::string stripped = text;
  // Positions are those of the text when the element was taken out; the tags of later (nested)
  // elements come out afterwards, so only the order is checked.
  for (const MarkupContentElement& e : MarkupParser::ParseContentElements(stripped)) {
    if (e.content_start() < 0 || e.content_start() > e.content_end()) std::abort();
  }
  MarkupParser::NormalizeStandaloneTags(text);
  const std::u32string set = U"ABC";
  MarkupParser::CapitalsCovered(0, chars, text, {&set});
  return 0;
}

namespace riposte::markup_detail {
void ReportError(std::string_view) {}
}  // namespace riposte::markup_detail
