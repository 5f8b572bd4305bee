#pragma once
// Straight coloured bars over ranges of a markup text: the line tags are cut out of the text,
// their character ranges remembered, and after each layout one bar is drawn per range and line,
// on top of the text. A lift moves the bar by a fraction of the characters' half height
// (overlines, underlines). A child of the text; exists only for texts that had line tags.
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/ui/graphic.h"
#include "ui/text/vertex_record.h"

namespace riposte {

class TextEx;

struct LineSegment {
  int32_t start = 0;
  int32_t end = 0;
  engine::Vector3 from = engine::Vector3::zero();
  engine::Vector3 to = engine::Vector3::zero();
  float halfThickness = 4.0f;
  engine::Color colour{0.0f, 0.0f, 0.0f, 1.0f};
  float extension = 0.15f;
  float lift = 0.0f;
  float shift = 0.0f;

  LineSegment Clone(int32_t s, int32_t e) const {
    LineSegment c = *this;
    c.start = s;
    c.end = e;
    c.shift = 0.0f;
    return c;
  }
};

struct LineTagNames {
  static constexpr const char* kColourSource = "source";
  static constexpr const char* kTextColour = "text";
  static constexpr const char* kColour = "color";
  static constexpr const char* kHalfThickness = "thickness";
  static constexpr const char* kExtension = "extend";
  static constexpr const char* kLift = "lift";
  static constexpr const char* kObjectName = "MarkupLines";
};

class MarkupLineGraphic : public engine::MaskableGraphic {
 public:
  static engine::Ref<MarkupLineGraphic> Create(engine::Component* parent);

  // Stores the text and colour, cuts the line tags out and answers the rest.
  std::string SetText(const std::string& text, const engine::Color& textColour);
  void Clear();
  void Layout(const std::vector<VertexRecord>& vertices, const std::vector<VertexRange>& lines, const TextEx& text);
  bool HasContent() const { return !entries_.empty() || !segments_.empty(); }
  const std::vector<LineSegment>& entries() const { return entries_; }
  const std::vector<LineSegment>& segments() const { return segments_; }

  void Update() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::vector<LineSegment> entries_;
  std::vector<LineSegment> segments_;
  bool dirty_ = false;
  std::string raw_;
  std::string display_;
  engine::Color text_colour_ = engine::Color::white();
};

}  // namespace riposte
