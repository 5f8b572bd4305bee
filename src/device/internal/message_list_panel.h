#pragma once
// A developer's list of text lines in the debug GUI: a scroll view that follows the newest line
// once one is added. Drawn from a behaviour's OnGUI. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/vector2.h"

namespace riposte {

class MessageListPanel {
 public:
  MessageListPanel() = default;

  // Appends the line and scrolls to the end on the next draw.
  void AddLine(std::string_view text);
  // Removes every line; the scroll position stays.
  void Clear();
  // A scroll view `height` high, each line a label `width` wide.
  void Draw(float width, float height);

  const std::vector<std::string>& lines() const { return lines_; }
  engine::Vector2 scroll() const { return scroll_; }

 private:
  std::vector<std::string> lines_;
  engine::Vector2 scroll_;
};

}  // namespace riposte
