/*
 * Turns dotted text into four integers, compares two versions from the first component on and
 * prints them back, with every failed read falling back to the shared zero version.
 */
#include "foundation/text/app_version.h"

#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace {
constexpr std::string_view kFullPattern = "{0}.{1}.{2}.{3}";
constexpr std::string_view kShortPattern = "{0}.{1}.{2}";
}  // namespace

const AppVersion& AppVersion::Zero() {
  static const AppVersion zero;
  return zero;
}

AppVersion AppVersion::FromText(NullableText text) {
  AppVersion v;
  v.Parse(text);
  return v;
}

void AppVersion::Parse(NullableText text) {
  // Starting from zero fills the components the text leaves out: "1.2" reads as 1.2.0.0.
  parts_ = Zero().parts_;
  if (!text || text->empty()) return;
  const std::string_view trimmed = engine::unicode::Trim(*text);
  size_t next = 0;
  size_t start = 0;
  while (start <= trimmed.size()) {
    size_t dot = trimmed.find('.', start);
    if (dot == std::string_view::npos) dot = trimmed.size();
    const std::string_view piece = trimmed.substr(start, dot - start);
    start = dot + 1;
    if (piece.empty()) continue;
    int32_t value = 0;
    // A fifth piece fails before it can be stored, which keeps next inside parts_.
    if (next == parts_.size() ||
        !engine::TryParseInt32(piece, engine::NumberStyles::Integer, value)) {
      parts_ = Zero().parts_;
      return;
    }
    parts_[next++] = value;
  }
}

int32_t AppVersion::Compare(const AppVersion& a, const AppVersion& b, int32_t n) {
  // The fixed bound keeps a larger n inside the array; with n at zero or below the versions count
  // as equal.
  for (int32_t i = 0; i < n && i < 4; ++i) {
    if (a.parts_[i] != b.parts_[i]) return a.parts_[i] > b.parts_[i] ? 1 : 2;
  }
  return 0;
}

std::string AppVersion::ToText(bool full) const {
  if (full) return engine::Format(kFullPattern, parts_[0], parts_[1], parts_[2], parts_[3]);
  return engine::Format(kShortPattern, parts_[0], parts_[1], parts_[2]);
}

}  // namespace riposte
