/*
 * Holds a table of cell sizes with running end positions, and a link action record with the host
 * check for its link. An end is computed once and kept, so sizes and spacing have to be in place
 * before GetEnd reaches their index.
 */
#include "ui/lists/small_records.h"

#include "platform/engine/ascii.h"
namespace riposte {

void CellSizeList::Init(int count) {
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  sizes_.assign(n, 0.0f);
  ends_.assign(n, 0.0f);
  last_known_ = -1;
}

void CellSizeList::SetSize(int index, float size) {
  if (size > 0.0f && index >= 0 && index < Count()) sizes_[static_cast<std::size_t>(index)] = size;
}

float CellSizeList::GetSize(int index) const {
  if (index < 0 || index >= Count()) return 0.0f;
  return sizes_[static_cast<std::size_t>(index)];
}

float CellSizeList::GetEnd(int index) {
  if (index < 0) return 0.0f;
  // Past the table the last end is returned; in an empty table this gives -1, which the next test
  // catches.
  if (index >= EndCount()) index = EndCount() - 1;
  if (index < 0) return 0.0f;
  // Sizes 10, 20, 30 with spacing 5 give the ends 10, 35 and 65.
  while (last_known_ < index) {
    ++last_known_;
    const std::size_t i = static_cast<std::size_t>(last_known_);
    ends_[i] = sizes_[i] + (last_known_ >= 1 ? spacing_ + ends_[i - 1] : 0.0f);
  }
  return ends_[static_cast<std::size_t>(index)];
}

float CellSizeList::GetRangeSize(int start, int length) {
  if (length == 0) return 0.0f;
  // A range that starts after index 0 includes the spacing before its first cell: with those
  // sizes, start 1 and length 2 give 65 - 10 = 55.
  return GetEnd(start + length - 1) - GetEnd(start - 1);
}

LinkActionRecord LinkActionRecord::CopyOf(const LinkActionRecord& source) {
  LinkActionRecord copy;
  copy.caption = source.caption;
  copy.code = source.code;
  copy.link = source.link;
  copy.target = source.target;
  copy.number = source.number;
  copy.actionCode = source.actionCode;
  return copy;
}

void LinkActionRecord::SetTarget(NullableText primary, NullableText secondary) {
  if (secondary && !secondary->empty()) {
    target = std::string(*secondary);
    targetKind = kSecondaryKind;
  } else {
    target = primary ? std::string(*primary) : std::string();
    targetKind = kPrimaryKind;
  }
}

bool LinkActionRecord::IsAllowedLink(const std::string& link, const std::vector<std::string>& allowedHosts) {
  constexpr std::string_view kScheme = "https://";
  if (link.size() <= kScheme.size() || link.compare(0, kScheme.size(), kScheme) != 0) return false;
  const std::size_t hostEnd = link.find_first_of("/?#", kScheme.size());
  std::string host = link.substr(kScheme.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - kScheme.size());
  // No credentials or ports in links from data.
  if (host.empty() || host.find('@') != std::string::npos || host.find(':') != std::string::npos) return false;
  // Only the link's host is lowered, so the configured hosts must be in lower case to match.
  host = engine::ToLowerAscii(host);
  for (const std::string& allowed : allowedHosts) {
    // An empty entry would otherwise match a longer host that ends in a dot.
    if (allowed.empty()) continue;
    if (host == allowed) return true;
    // The dot before the suffix marks a real subdomain: for "b.test", "a.b.test" passes and
    // "xab.test" does not.
    if (host.size() > allowed.size() + 1 && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
        host[host.size() - allowed.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

}  // namespace riposte
