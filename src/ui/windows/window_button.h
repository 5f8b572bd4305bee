#pragma once
// A button of a window: the engine button with a caption label, a style index, an integer value
// and a keyed handler map whose key 2 is raised on click with the value.
#include "generic/event_map.h"
#include "platform/ui/button.h"
#include "ui/text/label_alias.h"

namespace riposte {

class WindowButton : public engine::Button {
 public:
  static constexpr int kClicked = 2;

  engine::Ref<LabelAlias> caption;
  int style = 0;
  int value = 0;
  // The element tag some openers give (-1 none).
  int tag = -1;
  // The caption view's layout state (2: a neighbour stands beside it).
  int state = 0;
  EventMap<int>& handlers() { return handlers_; }

  void SetStyle(int s) { style = s; }
  void SetCaption(const std::string& text, bool isAlias);
  void SetValue(int v) { value = v; }
  // Raises key 2 with the value (a click, or a test).
  void Click();

 protected:
  void Press() override;

 private:
  EventMap<int> handlers_;
};

}  // namespace riposte
