#pragma once
// The full-screen tutorial overlay the scripted steps lay over the interface, so the player can
// touch only the element a step points at, and the input areas that keep such elements usable
// under it: while the overlay is shown they read the pointer themselves and pass presses,
// drags and releases inside their rectangle on to their own object's handlers.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector3.h"

namespace riposte {

class UiOverlay : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "ui/tutorial_overlay";
  static constexpr const char* kObjectName = "UiOverlay";

  // Made from the prefab on first use (an empty overlay when there is none).
  static engine::Ref<UiOverlay> Instance();
  // Never creates it.
  static engine::Ref<UiOverlay> Existing();
  // False while no overlay exists.
  static bool IsShownNow();

  void SetShown(bool shown);
  bool IsShown() const { return shown_; }
  void SetContent(const engine::Ref<engine::GameObject>& content) { content_ = content; }
  engine::Ref<engine::GameObject> content() const { return content_; }

  void Awake() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  engine::Ref<engine::GameObject> content_;
  bool shown_ = false;
};

class OverlayInputArea : public engine::MonoBehaviour {
 public:
  bool areaEnabled() const { return enabled_; }
  void set_areaEnabled(bool v) { enabled_ = v; }
  bool pressed() const { return pressed_; }

  void Update() override;
  void OnDisable() override;

 protected:
  virtual void OnAreaPress(const engine::Vector2& p) { (void)p; }
  virtual void OnAreaRelease(const engine::Vector2& p) { (void)p; }
  virtual void OnAreaDrag(const engine::Vector2& p) { (void)p; }
  virtual void OnAreaCancel() {}

 private:
  bool Contains(const engine::Vector2& p) const;

  bool enabled_ = true;
  bool pressed_ = false;
};

// Shows its element pressed; a release inside clicks it, a cancel restores its look.
class OverlayButtonArea : public OverlayInputArea {
 protected:
  void OnAreaPress(const engine::Vector2& p) override;
  void OnAreaRelease(const engine::Vector2& p) override;
  void OnAreaCancel() override;
};

// A release inside calls its object's click handler at the release point.
class OverlayClickArea : public OverlayInputArea {
 protected:
  void OnAreaRelease(const engine::Vector2& p) override;
};

// Passes the press, drag and release on as a drag of its object.
class OverlayDragArea : public OverlayInputArea {
 protected:
  void OnAreaPress(const engine::Vector2& p) override;
  void OnAreaDrag(const engine::Vector2& p) override;
  void OnAreaRelease(const engine::Vector2& p) override;
  void OnAreaCancel() override;
};

// A release inside clicks its object.
class OverlayTapArea : public OverlayInputArea {
 protected:
  void OnAreaRelease(const engine::Vector2& p) override;
};

}  // namespace riposte
