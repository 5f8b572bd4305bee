#pragma once
// Text picture of what the headless game holds: every loaded scene (the persistent one
// last), its objects as an indented tree with their active flags and components.
#include <string>

namespace engine {

class GameObject;

class HierarchyDump {
 public:
  // One line per scene and per object:
  //   scene "Loader" (build index 0, active)
  //     Loader [active] Transform, LoaderScreen
  //       Panel [inactive] Transform
  // Components show "(disabled)" when they are behaviours that are not enabled, and their
  // DumpState() in braces when it is not empty (UI objects: rect, colour, sprite, text):
  //       Label [active] RectTransform {rect=(x:-50.00, y:-10.00, width:100.00, height:20.00)}, Text {...}
  static std::string DescribeLoadedScenes();
  // The same lines for one object and its subtree (indented from depth 0).
  static std::string DescribeTree(const GameObject& root);
};

}  // namespace engine
