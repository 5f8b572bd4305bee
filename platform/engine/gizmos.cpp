/*
 * Keeps one process-wide colour and line list: DrawLine stamps the current colour on each line, so
 * a later colour change leaves recorded lines as they were.
 */
#include "platform/engine/gizmos.h"

namespace engine {
namespace {

struct GizmoState {
  Color color = Color::white();
  std::vector<Gizmos::Line> lines;
};

GizmoState& GizmosState() {
  static auto* state = new GizmoState();
  return *state;
}

// Tools run for a long time: the record keeps the latest lines only.
constexpr std::size_t kMaxLines = 100000;

}  // namespace

Color Gizmos::color() {
  return GizmosState().color;
}
void Gizmos::set_color(const Color& color) {
  GizmosState().color = color;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  auto& lines = GizmosState().lines;
  // At 100000 lines the oldest 50000 go in one erase, so the cost of shifting the rest comes once
  // per 50000 draws.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back({from, to, GizmosState().color});
}

const std::vector<Gizmos::Line>& Gizmos::drawn() {
  return GizmosState().lines;
}
void Gizmos::ClearDrawn() {
  GizmosState().lines.clear();
}
void Gizmos::ResetForTests() {
  GizmosState() = GizmoState();
}

}  // namespace engine
