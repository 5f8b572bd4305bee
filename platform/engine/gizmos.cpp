#include "platform/engine/gizmos.h"

namespace engine {
namespace {

struct GizmoState {
  Color color = Color::white();
  std::vector<Gizmos::Line> lines;
};

GizmoState& State() {
  static auto* state = new GizmoState();
  return *state;
}

// Tools run for a long time: the record keeps the latest lines only.
constexpr std::size_t kMaxLines = 100000;

}  // namespace

Color Gizmos::color() { return State().color; }
void Gizmos::set_color(const Color& color) { State().color = color; }

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  auto& lines = State().lines;
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back({from, to, State().color});
}

const std::vector<Gizmos::Line>& Gizmos::drawn() { return State().lines; }
void Gizmos::ClearDrawn() { State().lines.clear(); }
void Gizmos::ResetForTests() { State() = GizmoState(); }

}  // namespace engine
