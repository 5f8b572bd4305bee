#include "device/internal/message_list_panel.h"

#include <limits>

#include "platform/engine/gui.h"

namespace riposte {

using engine::GUILayout;

void MessageListPanel::AddLine(std::string_view text) {
  lines_.emplace_back(text);
  // The view clamps it to the end of what it holds.
  scroll_.y = std::numeric_limits<float>::max();
}

void MessageListPanel::Clear() {
  lines_.clear();
}

void MessageListPanel::Draw(float width, float height) {
  scroll_ = GUILayout::BeginScrollView(scroll_, {GUILayout::Height(height)});
  for (const std::string& line : lines_) GUILayout::Label(line, {GUILayout::Width(width)});
  GUILayout::EndScrollView();
}

}  // namespace riposte
