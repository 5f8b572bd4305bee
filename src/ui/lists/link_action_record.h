#pragma once
// The link action of configuration lists, with the one link check every opener uses.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/nullable_text.h"

namespace riposte {

class LinkActionRecord {
 public:
  static constexpr int32_t kPrimaryKind = 6;
  static constexpr int32_t kSecondaryKind = 8;

  LinkActionRecord() = default;
  // Copies caption, code, link, target, number and action code; the kind starts as the default.
  static LinkActionRecord CopyOf(const LinkActionRecord& source);

  void SetTarget(NullableText primary, NullableText secondary);
  bool HasTarget() const { return !target.empty(); }

  // The one check before a link is opened: an https address whose host is one of the
  // configured hosts (or a subdomain of one). Anything else is refused.
  static bool IsAllowedLink(const std::string& link, const std::vector<std::string>& allowedHosts);
  bool HasAllowedLink(const std::vector<std::string>& allowedHosts) const {
    return IsAllowedLink(link, allowedHosts);
  }

  std::string caption;
  int32_t code = 1;
  std::string link;
  std::string target;
  int32_t targetKind = kPrimaryKind;
  int32_t number = 0;
  int32_t actionCode = -1;
};

}  // namespace riposte
