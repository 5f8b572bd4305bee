#pragma once
// Small panels of the clan, raid and season screens: a list of striped rows fed by a keyed list
// model, a text row with a submit button, a button that scrolls its list to itself, and a tap
// area that pulses until tapped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"

namespace riposte {

// An item of a row list; rows are found again by the item's identity.
using RowItem = std::shared_ptr<void>;

// The lists a feature keeps under int keys.
class RowListModel {
 public:
  virtual ~RowListModel() = default;
  virtual const std::vector<RowItem>* GetList(int32_t key) const = 0;
};

class RowListSource {
 public:
  RowListSource() = default;
  RowListSource(const RowListModel* model, int32_t key, std::function<void(int32_t)> listener)
      : model(model), key(key), listener(std::move(listener)) {}

  const RowListModel* model = nullptr;
  int32_t key = 0;
  std::function<void(int32_t)> listener;

  // None (logged) without a model.
  const std::vector<RowItem>* GetList() const;
  int32_t Count() const;
  RowItem GetItem(int32_t index) const;
  int32_t IndexOf(const RowItem& item) const;
  void Notify() const;
};

// One row: shows its item; the list colours it.
class RowView : public PanelBase {
 public:
  virtual void Setup(const RowItem& item) { item_ = item; }
  virtual void Refresh(const RowItem& item) { item_ = item; }
  const RowItem& Item() const { return item_; }
  // The row's own graphic takes the colour.
  void SetColour(const engine::Color32& colour);

 private:
  RowItem item_;
};

class RowListPanel : public engine::MonoBehaviour {
 public:
  std::shared_ptr<RowListSource> source;
  engine::Ref<LayoutContainer> rows;
  engine::Ref<engine::GameObject> marker;
  engine::Ref<RowView> rowPrefab;
  engine::Color32 evenRowColour{255, 255, 255, 40};
  engine::Color32 oddRowColour{255, 255, 255, 16};

  void SetMarkerVisible(bool visible);
  // The new row goes on top; it takes the even colour when an even number of rows was there.
  void AddRow(const RowItem& item);
  void OnItemChanged(const RowItem& item);
  void RemoveRow(int32_t index);
  void Rebuild();
  // The rows from the top.
  std::vector<engine::Ref<RowView>> Rows() const;

 private:
  void Recolour();
};

// A text field with a submit button: the text and the argument go to the handler.
class TextSubmitPanel : public engine::MonoBehaviour {
 public:
  std::function<void(const std::string&, int32_t)> handler;
  int32_t argument = 0;
  engine::Ref<engine::InputField> input;

  // Hands the field's text over, empties the field and plays the click sound.
  void Submit();
  void OnSubmit(const std::string& text);
};

// A panel button that moves its list so that it stands at the list's reference point.
class ScrollToButton : public PanelBase {
 public:
  static constexpr float kMoveSeconds = 0.2f;
  // Replaces the button's click listeners with the move.
  void SetContainer(const engine::Ref<LayoutContainer>& container);
  engine::Ref<LayoutContainer> Container() const { return container_; }

 private:
  void OnScrollClick();
  engine::Ref<LayoutContainer> container_;
};

// A graphic that pulses while the card it belongs to waits for a tap; the tap resets the card.
class PulsingTapArea : public engine::MonoBehaviour {
 public:
  static constexpr float kPause = 0.2f;
  static constexpr float kLowAlpha = 0.4f;
  static constexpr float kFadeSeconds = 0.9f;

  engine::Ref<engine::Graphic> target;
  std::function<void()> onReset;

  void StartPulse();
  bool Pulsing() const { return pulse_ != nullptr; }
  // The tap: the reset with its sound.
  void OnTap();
  void OnDisable() override { StopPulse(); }
  void OnDestroy() override { StopPulse(); }

 private:
  void StopPulse();
  std::shared_ptr<engine::tween::Sequence> pulse_;
};

}  // namespace riposte
