#pragma once
// The row of small buttons under the list screen's maps: one per listed map, centred in one
// line, a marker on the selected one and a caption with the selected map's name. Buttons of
// maps holding something ready glow, in two groups that fade in and out in turn (the
// configured highlight settings: threshold, frames of a fade, frames held, node ids).
#include <cstdint>
#include <string>
#include <vector>

#include "online/lists/node_map_panel.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/graphic.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

// The map tests the row and the list share.
struct MapHighlights {
  // Types whose open nodes make a map playable.
  static constexpr std::int32_t kPlayableTypes[] = {2, 22, 8};
  // A node's kind that counts for the glow.
  static constexpr std::int32_t kReadyKind = 2;

  // A map whose every fight is locked is not listed.
  static bool IsDisabled(const EntryGroup& map) { return map.GetState() == EntryGroup::kLocked; }
  static bool HasOpenPlayableNode(const EntryGroup& map);
  // The first highlight name (in the settings' order) naming a ready, open node of the map.
  static MapNodePtr HighlightedNode(const EntryGroup& map);
  // The node of the first name with the ready kind whose map is unflagged (open or not).
  static MapNodePtr FirstNamedReadyNode(const EntryGroup& map);
};

class ItemRowView : public engine::MonoBehaviour {
 public:
  static constexpr float kItemWidth = 68.0f;
  static constexpr float kSpacing = 22.0f;
  static constexpr float kPitch = kItemWidth + kSpacing;
  static constexpr float kRowY = -55.0f;

  ItemRowView();

  engine::Event<std::int32_t> ItemClicked;

  engine::Ref<engine::Transform> marker;
  engine::Ref<LabelAlias> caption;
  engine::Ref<engine::GameObject> buttonPrefab;
  engine::Ref<engine::GameObject> glowPrefab;
  engine::Ref<engine::Transform> buttonParent;
  engine::Ref<engine::Transform> glowParent;

  void Init();
  void ClearItems();
  void LayoutItems(int n);
  // Out-of-range indexes leave the marker where it is.
  void Select(int index, const std::string& captionText);
  void MoveMarker(int index);
  int SelectedIndex() const { return selected_index_; }
  void Filter(const std::vector<engine::Ref<NodeMapPanel>>& views);
  // The button's child that shows its map's picture.
  static constexpr const char* kThumbName = "Thumb";
  void SetButtonsInteractable(bool interactable);
  void SetVisible(bool visible);
  void OnItemClicked(std::any index);
  // The blink, once per frame by the owner.
  void Step();
  // The map's background, shrunk into the button's frame.
  static void ShowThumbnail(const engine::Ref<UiElement>& button, const engine::Ref<NodeMapPanel>& view);

  const std::vector<engine::Ref<UiElement>>& Buttons() const { return buttons_; }
  const std::vector<engine::Ref<engine::Graphic>>& Glows() const { return glows_; }
  const std::vector<engine::Ref<UiElement>>& LitButtons() const { return lit_buttons_; }
  int AlphaA() const { return alpha_a_; }
  int AlphaB() const { return alpha_b_; }
  std::string DumpState() const override;

 private:
  // One group's fade: false = fading in.
  void FadeStep(int& alpha, bool& fadingOut, int steps, int pause);
  static void ApplyAlpha(const engine::Ref<engine::Graphic>& graphic, int alpha);

  std::vector<engine::Ref<UiElement>> buttons_;
  std::vector<engine::Ref<engine::Graphic>> glows_;
  std::vector<engine::Ref<UiElement>> lit_buttons_;
  std::vector<engine::Ref<engine::Graphic>> lit_glows_;
  int selected_index_ = 0;
  int alpha_a_ = 255;
  int alpha_b_ = 0;
  int pause_ = 0;
  bool phase_b_running_ = false;
  bool b_fading_out_ = true;
  bool phase_a_running_ = true;
  bool a_fading_out_ = false;
  EventMap<std::any>::Callback click_handler_;
};

}  // namespace riposte
