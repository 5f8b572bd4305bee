/*
 * Holds the data of one link action and decides whether a link's host is on a given list.
 * SetTarget keeps target and targetKind in step, so the two should be changed together.
 */
#include "ui/lists/link_action_record.h"

#include "platform/engine/ascii.h"

namespace riposte {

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
  // A non-empty secondary text wins; a null or empty one falls back to the primary, and a null
  // primary gives an empty target.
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
  // The size test also refuses a bare scheme with no host after it.
  if (link.size() <= kScheme.size() || link.compare(0, kScheme.size(), kScheme) != 0) return false;
  const std::size_t hostEnd = link.find_first_of("/?#", kScheme.size());
  std::string host = link.substr(kScheme.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - kScheme.size());
  // No credentials or ports in links from data.
  if (host.empty() || host.find('@') != std::string::npos || host.find(':') != std::string::npos) return false;
  // Only the link's host is lowered, so the configured hosts must already be lower case to match.
  host = engine::ToLowerAscii(host);
  for (const std::string& allowed : allowedHosts) {
    if (allowed.empty()) continue;
    if (host == allowed) return true;
    // The dot test keeps matches on whole labels: for "site.test", "x.site.test" passes but
    // "mysite.test" does not.
    if (host.size() > allowed.size() + 1 && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
        host[host.size() - allowed.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

}  // namespace riposte
