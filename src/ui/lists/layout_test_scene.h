#pragma once
// The developer scene of the layout container test panel, read from a data file: a row of
// operation buttons over several containers, one shown at a time. Developer mode only.
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "ui/lists/layout_container_test_panel.h"

namespace riposte {

// The scene file's element and attribute names, shared by the reader, the data and the tests.
struct LayoutTestSceneNames {
  static constexpr const char* kFile = "layout_test_scene.xml";
  static constexpr const char* kRoot = "layoutTestScene";
  static constexpr const char* kContainer = "container";
  static constexpr const char* kName = "name";
  static constexpr const char* kAxis = "axis";  // "horizontal" or "vertical"
  static constexpr const char* kWidth = "width";
  static constexpr const char* kHeight = "height";
  static constexpr const char* kSpacing = "spacing";
  static constexpr const char* kLoop = "loop";
  static constexpr const char* kSnap = "snap";
  static constexpr const char* kItemSize = "itemSize";
  static constexpr const char* kEase = "ease";
  static constexpr const char* kDuration = "duration";
  static constexpr const char* kInterval = "interval";
  static constexpr const char* kHorizontal = "horizontal";
  static constexpr const char* kVertical = "vertical";
};

class LayoutTestScene {
 public:
  static constexpr const char* kObjectName = "LayoutTestScene";
  static constexpr const char* kItemPrefab = "ui/test/layout_item";
  static constexpr int kMaxContainers = 8;
  static constexpr float kMaxExtent = 2000.0f;
  // The button captions, in the panel's operation order.
  static const char* const kButtonCaptions[LayoutContainerTestPanel::kOperationCount];

  // Builds the scene on a canvas of its own from the scene text. Null with `error` set when the
  // text is not a scene: not XML, another root, no container or more than kMaxContainers, an
  // unknown axis; sizes are clamped to 1..kMaxExtent.
  static engine::Ref<LayoutContainerTestPanel> Build(std::string_view text, std::string* error);
  // Reads the data folder's scene file and builds it, replacing a scene already open.
  static engine::Ref<LayoutContainerTestPanel> Open(std::string* error);
};

}  // namespace riposte
