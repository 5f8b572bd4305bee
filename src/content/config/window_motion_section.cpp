/*
 * Reads the window's motion and three extra numbers into one function-local state, which GetMotion
 * and GetExtra hand out as writable references.
 */
#include "content/config/window_motion_section.h"

#include "data/config_error.h"
#include "content/config/section_names.h"
#include "data/config_names.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

struct WindowState {
  WindowMotionSection::Motion motion;
  WindowMotionSection::Extra extra;
};
WindowState& Window() {
  static WindowState state;
  return state;
}

}  // namespace

void WindowMotionSection::Load(pugi::xml_node section) {
  pugi::xml_node a = RequireChild(section, sn::WindowOpenElement);
  Motion& m = Window().motion;
  m.duration = XmlUtils::GetFloat(a.attribute(sn::WindowDurationAttribute), 0.0f);
  m.startX = XmlUtils::GetFloat(a.attribute(sn::WindowStartXAttribute), 0.0f);
  m.startY = XmlUtils::GetFloat(a.attribute(sn::WindowStartYAttribute), 0.0f);
  m.endX = XmlUtils::GetFloat(a.attribute(sn::WindowEndXAttribute), 0.0f);
  m.endY = XmlUtils::GetFloat(a.attribute(sn::WindowEndYAttribute), 0.0f);
  // Looked up only after the motion is stored, so a failure here leaves the new motion beside the
  // previous extra values.
  pugi::xml_node b = RequireChild(section, sn::WindowExtraElement);
  for (int i = 0; i < 3; ++i) {
    Window().extra.values[i] = XmlUtils::GetFloat(b.attribute(sn::WindowExtraAttributes[i]), 0.0f);
  }
}

WindowMotionSection::Motion& WindowMotionSection::GetMotion() {
  return Window().motion;
}
WindowMotionSection::Extra& WindowMotionSection::GetExtra() {
  return Window().extra;
}
void WindowMotionSection::Reset() {
  // Assigns into the same object, so references handed out earlier stay valid and then read zeros.
  Window() = WindowState();
}

}  // namespace riposte
