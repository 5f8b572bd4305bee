#pragma once
// A label that shows its texts one after another, from the first again after the last.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "ui/text/label_alias.h"

namespace riposte {

class CyclingText : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> label;
  std::vector<std::string> texts;
  int next = 0;

  // Nothing without a live label or texts.
  void Next() {
    if (!label || texts.empty()) return;
    if (next < 0 || next >= static_cast<int>(texts.size())) next = 0;
    label->SetText(texts[static_cast<std::size_t>(next)]);
    ++next;
  }
};

}  // namespace riposte
