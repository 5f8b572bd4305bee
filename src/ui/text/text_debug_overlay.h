#pragma once
// A developer aid over a text: coloured outlines of the text's rectangle, every character quad,
// the line bounds, the tight line bounds and the two whole-text bounds. Made per text at wake
// only in debug mode; six class-wide switches choose what is drawn (master off: nothing drawn,
// entries still collected). Not the console's debug overlay. Main thread.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/ui/graphic.h"
#include "ui/text/vertex_record.h"

namespace riposte {

class TextExBase;

class TextExDebugOverlay : public engine::MaskableGraphic {
 public:
  static constexpr const char* kObjectName = "TextDebugOverlay";
  static constexpr const char* kShaderName = "Hidden/Internal-Colored";

  struct Entry {
    engine::Bounds bounds;
    float thickness = 0.0f;
    engine::Color colour;
  };

  enum Switch { kMaster = 0, kLineBounds, kTightLineBounds, kCharacterQuads, kTextBounds, kTightTextBounds };

  // A new overlay object under the parent, bound to the owner text.
  static engine::Ref<TextExDebugOverlay> Create(const engine::Ref<engine::GameObject>& parent,
                                                const engine::Ref<TextExBase>& owner);

  static bool GetSwitch(Switch which);
  // A new value raises SwitchChanged and refreshes every label; the same value does nothing.
  static void SetSwitch(Switch which, bool on);
  static engine::Event<>& SwitchChanged();
  static void ResetForTests();

  // Outline entries: a bounds moved by the depth along z, or a character quad's four vertices.
  void AddEntry(const engine::Bounds& bounds, float thickness, const engine::Color& colour, float depth);
  void AddQuadEntry(const VertexRecord* quad, float thickness, const engine::Color& colour, float depth);
  void ClearEntries() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  bool IsDirty() const { return dirty_; }
  engine::Ref<TextExBase> Owner() const { return owner_; }

  void Update() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void OnDestroy() override;

 private:
  void OnSwitchChanged();

  std::vector<Entry> entries_;
  bool dirty_ = true;
  engine::Ref<TextExBase> owner_;
};

}  // namespace riposte
