/*
 * Turns JSON text into a font descriptor, checking each number before narrowing it. The first
 * problem found ends the parse with no result and a short reason, so a caller never sees a
 * half-filled descriptor.
 */
#include "platform/engine/font_descriptor.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::optional<FontDescriptor> FontDescriptorFail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

bool ReadCodePoint(const nlohmann::json& j, char32_t& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // The range is checked while the value is still a double, because converting one that does not
  // fit is undefined. 65.0 passes as 65, while 65.5 and -1 are refused.
  if (!std::isfinite(v) || v < 0.0 || v > static_cast<double>(FontDescriptor::kMaxCodePoint) || v != std::floor(v)) {
    return false;
  }
  out = static_cast<char32_t>(v);
  return true;
}

}  // namespace

std::optional<FontDescriptor> FontDescriptor::Parse(std::string_view text, std::string* error) {
  if (text.size() > kMaxBytes) return FontDescriptorFail(error, "the descriptor is too large");
  // The last argument turns exceptions off, so malformed text gives a discarded value that the
  // next check catches.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return FontDescriptorFail(error, "the descriptor is not a JSON object");
  FontDescriptor d;
  if (auto size = j.find("size"); size != j.end() && size->is_number()) {
    const double v = size->get<double>();
    if (!std::isfinite(v) || v < 1.0 || v > kMaxSize || v != std::floor(v))
      return FontDescriptorFail(error, "the size is out of range");
    d.size = static_cast<int>(v);
  }
  auto missing = j.find("missing");
  // A missing or null list is valid and means that no ranges are excluded.
  if (missing == j.end() || missing->is_null()) return d;
  if (!missing->is_array()) return FontDescriptorFail(error, "the missing ranges are not a list");
  if (missing->size() > kMaxRanges) return FontDescriptorFail(error, "too many missing ranges");
  d.missing.reserve(missing->size());
  for (const auto& range : *missing) {
    Range r;
    // The array and length tests must come first, as they guard the two element reads.
    if (!range.is_array() || range.size() != 2 || !ReadCodePoint(range[0], r.first) ||
        !ReadCodePoint(range[1], r.second) || r.first > r.second) {
      return FontDescriptorFail(error, "a missing range is not two code points in order");
    }
    d.missing.push_back(r);
  }
  std::sort(d.missing.begin(), d.missing.end());
  std::vector<Range> merged;
  for (const Range& r : d.missing) {
    // Sorting by first code point lets one pass merge everything: 48-57 and 58-64 become 48-64.
    // Ends are at most kMaxCodePoint, so the + 1 cannot wrap.
    if (!merged.empty() && r.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, r.second);
    } else {
      merged.push_back(r);
    }
  }
  d.missing = std::move(merged);
  return d;
}

}  // namespace engine
