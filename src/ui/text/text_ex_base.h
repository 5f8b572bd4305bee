#pragma once
// The base of the game's text component. It builds the mesh through a mutable list of vertex
// records, so a subclass can move, hide and recolour single character quads before they are
// drawn; it can fit its font size to the widest line (in place of the engine's best fit),
// splits the quads into one range per line, raises MeshPopulated after every build and measures
// the tight size of any text laid out with its settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/ui/text.h"
#include "ui/text/anchor_layout.h"
#include "ui/text/text_debug_overlay.h"
#include "ui/text/vertex_record.h"

namespace riposte {

// The code points of a UTF-8 text (a bad byte decodes as the replacement character).
std::u32string ToCodePoints(std::string_view text);

class TextExBase : public engine::Text {
 public:
  using Vertices = std::vector<VertexRecord>;
  using Ranges = std::vector<VertexRange>;

  TextExBase() = default;

  void Awake() override;
  // Marks layout, then vertices dirty.
  void Rebuild();

  bool FitApplied() const { return fit_applied_; }
  void SetFitApplied(bool v) { fit_applied_ = v; }
  int FittedFontSize() const { return fitted_font_size_; }
  void SetFittedFontSize(int v) { fitted_font_size_ = v; }

  engine::Event<>& MeshPopulated() { return mesh_populated_; }
  // Made at wake in debug mode while playing; tests and tools may attach one themselves.
  void AttachDebugOverlay();

  // The generator's vertices for the text at these extents, all but the last four, in units.
  Vertices GenerateVertices(const std::string& text, const engine::Vector2& extents);
  // One kind-4 range per generated line.
  Ranges GetLineRanges(int vertexCount, const std::string& text);
  engine::TextGenerationSettings GetGenerationSettings(const engine::Vector2& extents) override;
  // min(font size or best-fit maximum, available height x the size factor).
  int GetMaxFitSize(engine::Vector2& available);
  // The size at which the widest line fits the available width; none below a ratio of 0.35.
  std::optional<int> ComputeFitSize();
  // The tight size of the text laid out with these settings (default box 5000 x 5000).
  engine::Vector2 MeasureText(const std::string& text,
                              std::optional<engine::Vector2> extents = std::nullopt);

  // The font's size factor of the current language: `sizeFactor`'s when given, else the
  // localisation's once it has read its settings; 1 before.
  using SizeFactorSource = std::function<float()>;
  SizeFactorSource sizeFactor;
  float GetSizeFactor() const;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  // The debug overlay's entries of a vertex pass: the character quads (while their switch is on)
  // and the rectangle; a subclass adds its own after them. Nothing without an overlay.
  virtual void AddDebugEntries(const Vertices& vertices, const Ranges& lines);
  engine::Ref<TextExDebugOverlay> DebugOverlay() const { return debug_overlay_; }

  // What a subclass supplies.
  virtual void ModifyVertices(Vertices& vertices, Ranges& lines) {
    (void)vertices;
    (void)lines;
  }
  virtual bool UseFitting() const { return false; }
  virtual engine::Vector2 GetAvailableSize() const;
  virtual bool IsVisibleChar(int index) const {
    (void)index;
    return true;
  }
  virtual int VisibleCharCount(bool countLineBreaks) const;
  // The text the generator lays out.
  virtual std::string LayoutText() const { return text(); }
  virtual bool IsReady() const { return true; }

 private:
  bool fit_applied_ = false;
  engine::Ref<TextExDebugOverlay> debug_overlay_;
  int fitted_font_size_ = -1;
  engine::Event<> mesh_populated_;
};

}  // namespace riposte
