#pragma once
// The base of the panels the layout container and the padded list lay out: a clickable
// rectangle with an optional content object shown and hidden as the panel scrolls in and out
// of view, an identifier, a double-click event and three float settings.
#include <string>

#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class PanelBase : public engine::Button {
 public:
  PanelBase() = default;

  engine::Ref<engine::RectTransform> GetRectTransform() const;
  virtual engine::Vector2 GetSize() const;
  void SetSize(float width, float height);
  engine::Vector3 GetPosition() const;
  // Shows or hides the content object (touched only when its state differs).
  virtual void SetVisible(bool visible);

  engine::Ref<engine::Transform> Content() const { return content_; }
  // Set by the prefab's builder.
  void SetContent(const engine::Ref<engine::Transform>& content) { content_ = content; }
  const std::string& Id() const { return id_; }
  void SetId(const std::string& id) { id_ = id; }
  ButtonClickedEvent& onDoubleClick() { return on_double_click_; }
  void set_onDoubleClick(ButtonClickedEvent e) { on_double_click_ = std::move(e); }
  float MaxValue() const { return max_value_; }
  void SetMaxValue(float v) { max_value_ = v; }
  float MinValue() const { return min_value_; }
  void SetMinValue(float v) { min_value_ = v; }
  float Value() const { return value_; }
  void SetValue(float v) { value_ = v; }

  // The button's click, then the double click from the second click on.
  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  engine::Ref<engine::Transform> content_;
  std::string id_;
  ButtonClickedEvent on_double_click_;
  float max_value_ = 1.0f;
  float min_value_ = 0.0f;
  float value_ = 1.0f;
};

}  // namespace riposte
