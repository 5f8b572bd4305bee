#pragma once
// The clickable cell of the collection lists: an image, closed and alternate marks, an extra
// mark and a glow frame whose alpha swings between two limits frame by frame while the class
// switch allows it. A click selects the cell on the live collection screen.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "ui/float_field.h"
#include "ui/images/resolution_image.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class PulseCell : public UiElement {
 public:
  static constexpr const char* kImageFolder = "ui/items/";

  // Set in the prefab; each may be absent.
  engine::Ref<ResolutionImage> image;
  engine::Ref<engine::GameObject> alternateObject;
  engine::Ref<engine::GameObject> closedMark;
  // The glow frame's alpha goes through its float-value component.
  engine::Ref<FloatValueComponent> glowFrame;
  engine::Ref<engine::GameObject> extraGlow;
  engine::Ref<engine::GameObject> extraMark;

  // Cells animate unless a move preview runs; the counter advances either way.
  static bool CellAnimationsEnabled();
  static void SetCellAnimationsEnabled(bool on);

  const engine::Ref<engine::Component>& Owner() const { return owner_; }
  void SetOwner(const engine::Ref<engine::Component>& row) { owner_ = row; }

  void SetupPulse();
  bool IsAltState() const { return alt_state_; }
  void SetAltState(bool on);
  bool IsOpen() const { return open_; }
  void SetOpen(bool on);
  bool IsPulsing() const { return pulsing_; }
  void SetPulsing(bool on);
  bool Reference() const { return reference_; }
  void SetReference(bool on) { reference_ = on; }
  float Level() const { return level_; }
  void SetLevel(float level);
  float Value() const { return value_; }
  void SetValue(int32_t value) { value_ = value >= 1 ? 1.0f : 0.0f; }
  void SetExtraMark(bool on);

  int32_t PulseCounter() const { return counter_; }
  bool PulseRising() const { return direction_; }
  int32_t PulseSteps() const { return steps_; }
  float GlowMax() const { return glow_max_; }
  float GlowMin() const { return glow_min_; }
  float ImageMax() const { return image_max_; }
  float ImageMin() const { return image_min_; }
  void SetImageLimits(float min, float max) {
    image_min_ = min;
    image_max_ = max;
  }
  const std::string& ImageFolder() const { return image_folder_; }
  void SetImageFolder(std::string folder) { image_folder_ = std::move(folder); }
  const std::string& ImageName() const { return image_name_; }
  void SetImageName(std::string name) { image_name_ = std::move(name); }

  // One frame of the swing: a step while the switch is on, then the counter.
  void Pulse();
  // The alpha at the counter between the limits; none when the swing cannot move.
  static std::optional<float> SwingAlpha(float min, float max, int32_t steps, int32_t counter, bool rising);

  // The overridable steps.
  virtual void SetSelected(bool on) { SetState(on); }
  // What a click or a list's selection does: select this cell on the live screen.
  virtual void Activate();
  virtual void PulseStep();
  virtual void ImagePulse();
  virtual void ShowImage();
  virtual void RefreshClosedMark();
  virtual void RefreshAltState();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 protected:
  void PerformClick(engine::PointerEventData& eventData) override;

 private:
  engine::Ref<engine::Component> owner_;
  bool alt_state_ = false;
  bool open_ = false;
  bool pulsing_ = false;
  int32_t counter_ = 0;
  int32_t steps_ = 0;
  bool direction_ = true;
  float image_max_ = 1.0f;
  float image_min_ = 1.0f;
  std::string image_folder_ = kImageFolder;
  std::string image_name_;
  float glow_max_ = 1.0f;
  float glow_min_ = 1.0f;
  bool reference_ = false;
  float level_ = 0.0f;
  float value_ = 1.0f;
};

}  // namespace riposte
