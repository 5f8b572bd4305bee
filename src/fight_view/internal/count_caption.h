#pragma once
// A caption of the fight presentation that shows how many of something the player has, against
// a limit, in one of three wordings (modes 0, 1 and 2; any other mode shows nothing). The
// wrapped aliases are translated by the label's template mode.
#include <functional>
#include <string>

#include "platform/engine/behaviour.h"
#include "ui/text/label_alias.h"

namespace riposte {

class CountCaption : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefixes[3] = {"", "x", ""};
  static constexpr const char* kCountSeparator = "/";
  static constexpr const char* kSpacer = " ";
  static constexpr const char* kAliasA = "count_caption_ready";
  static constexpr const char* kAliasB = "count_caption_left";

  int mode = 0;
  engine::Ref<LabelAlias> label;
  // The current number; none counts 0.
  std::function<int()> counter;
  int limit = 0;

  void Refresh();
  // The text Refresh hands to the label.
  std::string BuildText() const;
  // The alias between two template block markers.
  static std::string WrapAlias(const std::string& alias);
};

}  // namespace riposte
