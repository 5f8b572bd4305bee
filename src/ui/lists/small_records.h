#pragma once
// Small records: the list scroller's cell-size table, a count badge's value, and the link
// action of configuration lists (with the one link check every opener uses).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/nullable_text.h"

namespace riposte {

class CellSizeList {
 public:
  void Init(int count);
  // Only sizes above 0 and indexes inside the table are stored.
  void SetSize(int index, float size);
  float GetSize(int index) const;
  // end(0) = size(0), end(i) = end(i - 1) + spacing + size(i); computed lazily.
  float GetEnd(int index);
  float GetRangeSize(int start, int length);
  int Count() const { return static_cast<int>(sizes_.size()); }
  int EndCount() const { return static_cast<int>(ends_.size()); }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  int lastKnownIndex() const { return last_known_; }

 private:
  std::vector<float> sizes_;
  std::vector<float> ends_;
  int last_known_ = -1;
  float spacing_ = 0.0f;
};

class BadgeCountValue {
 public:
  int32_t Value() const { return value_; }
  void SetValue(int32_t v) { value_ = v; }

 private:
  int32_t value_ = 0;
};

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
