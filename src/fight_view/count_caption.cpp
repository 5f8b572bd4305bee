/*
 * Builds a caption from a live count and marker-wrapped aliases, with the mode choosing the
 * wording, and hands it to the label on refresh.
 */
#include "fight_view/internal/count_caption.h"

namespace riposte {

std::string CountCaption::WrapAlias(const std::string& alias) {
  return LabelAlias::kBlockMarker + alias + LabelAlias::kBlockMarker;
}

std::string CountCaption::BuildText() const {
  const int n = counter ? counter() : 0;
  const std::string count = std::to_string(n);
  switch (mode) {
    case 0:
      return kPrefixes[0] + WrapAlias(kAliasA);
    case 1:
      // The number appears from 3 up; a count of 2 gives a prefix and alias only.
      if (n > 2) return kPrefixes[1] + count + kSpacer + WrapAlias(kAliasB);
      return kPrefixes[2] + WrapAlias(kAliasA);
    case 2:
      if (n < limit) return count + kCountSeparator + std::to_string(limit) + kSpacer + WrapAlias(kAliasB);
      return count + kSpacer + WrapAlias(kAliasA);
    default:
      return {};
  }
}

void CountCaption::Refresh() {
  if (label) label->SetAlias(BuildText());
}

}  // namespace riposte
