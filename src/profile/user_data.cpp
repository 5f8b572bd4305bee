/*
 * Repairs user data text in memory, without touching any file. RepairText works on a copy: it
 * drops a leading byte-order mark, cuts what follows the root and then tries the layout
 * conversion, each step seeing the result of the one before. The caller's text is replaced only
 * once the result parses.
 */
#include "profile/user_data.h"

#include <algorithm>
#include <string_view>

#include <pugixml.hpp>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/ascii.h"
#include "profile/profile_names.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Runs over every restored or loaded user text: the first letter is looked for in both cases
// before the rest is compared.
std::size_t FindIgnoreCase(std::string_view text, std::string_view what) {
  // A text shorter than the pattern has to leave here, since the unsigned subtraction for last
  // would wrap round. An empty pattern counts as not found.
  if (what.empty() || text.size() < what.size()) return std::string_view::npos;
  const char first = LowerAscii(what[0]);
  const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  const std::size_t last = text.size() - what.size();
  for (std::size_t at = 0; at <= last; ++at) {
    if (text[at] != first && text[at] != upper) continue;
    std::size_t i = 1;
    while (i < what.size() && LowerAscii(text[at + i]) == LowerAscii(what[i])) ++i;
    if (i == what.size()) return at;
  }
  return std::string_view::npos;
}

bool Parses(const std::string& text) {
  pugi::xml_document document;
  return static_cast<bool>(document.load_buffer(text.data(), text.size()));
}

// Cuts whatever follows the root's closing tag; false when there is nothing behind it.
bool CutTail(std::string& text) {
  const std::string close = "</" + std::string(profile_names::kRoot) + ">";
  const std::size_t at = text.find(close);
  if (at == std::string::npos) return false;
  // White space alone behind the root is no damage and gives false. Zero bytes are not in this
  // set, so padding of that kind is cut, along with any white space before it.
  std::size_t end = at + close.size();
  while (end < text.size() && (text[end] == '\n' || text[end] == '\r' || text[end] == ' ' || text[end] == '\t')) ++end;
  if (end == text.size()) return false;
  text.resize(at + close.size());
  return true;
}

}  // namespace

bool UserData::RepairText(std::string& text) {
  std::string repaired = text;
  bool changed = false;
  if (std::string_view(repaired).starts_with(kByteOrderMark)) {
    repaired.erase(0, kByteOrderMark.size());
    changed = true;
  }
  // The call stands left of the "or" so that it runs even when changed is already true; the other
  // way round, a text with a byte-order mark would keep its tail.
  changed = CutTail(repaired) || changed;
  changed = ConvertOlderLayout(repaired) || changed;
  if (!changed || !Parses(repaired)) return false;
  text = std::move(repaired);
  return true;
}

bool UserData::ConvertOlderLayout(std::string& text) {
  const std::size_t old = FindIgnoreCase(text, profile_n::kOldLayoutMarker);
  if (old == std::string_view::npos) return false;
  // Either current marker means the text is not purely of the older layout, which also keeps a
  // converted text from being converted twice.
  if (FindIgnoreCase(text, profile_n::kCurrentLayoutMarkerA) != std::string_view::npos ||
      FindIgnoreCase(text, profile_n::kCurrentLayoutMarkerB) != std::string_view::npos) {
    return false;
  }
  std::string result = text;
  result = StringUtils::ReplaceAll(result, profile_n::kOldListOpen, profile_n::kNewListOpen);
  result = StringUtils::ReplaceAll(result, profile_n::kOldListClose, profile_n::kNewListClose);
  // The old list's place: nothing before it changed length, since the marker was its first
  // occurrence.
  result.insert(std::min(old, result.size()), profile_n::kInsertedCounter);
  // Searched for after the insertion above, so the position already counts the inserted counter.
  const std::size_t anchor = result.find(profile_n::kConversionAnchor);
  if (anchor == std::string::npos) {
    Log::Error("An old user file has no version to convert from");
    return false;
  }
  // The mark goes behind the anchor's first character: an anchor found at 40 puts it at 41.
  result.insert(anchor + 1, profile_n::kInsertedMark);
  if (!XmlUtils::LoadText(result, false, false)) {
    Log::Error("An old user file does not parse after its conversion");
    return false;
  }
  text = std::move(result);
  return true;
}

}  // namespace riposte
