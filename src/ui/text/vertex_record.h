#pragma once
// The mutable copy of a UI vertex the text passes edit, and the record of a run of character
// quads. Four vertices per character: top-left, top-right, bottom-right, bottom-left, so
// character i owns vertices 4i .. 4i+3.
#include <cstdint>
#include <vector>

#include "platform/ui/ui_vertex.h"

namespace riposte {

struct VertexRecord {
  engine::Vector3 position = engine::Vector3::zero();
  engine::Vector3 normal = engine::Vector3::back();
  engine::Color32 color{255, 255, 255, 255};
  engine::Vector4 uv0 = engine::Vector4::zero();
  engine::Vector4 uv1 = engine::Vector4::zero();
  engine::Vector4 uv2 = engine::Vector4::zero();
  engine::Vector4 uv3 = engine::Vector4::zero();
  engine::Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};

  VertexRecord() = default;
  explicit VertexRecord(const engine::UIVertex& v)
      : position(v.position), normal(v.normal), color(v.color), uv0(v.uv0), uv1(v.uv1), uv2(v.uv2),
        uv3(v.uv3), tangent(v.tangent) {}
  // The vertex at the index of a generated list; an index outside the list gives the default.
  VertexRecord(const std::vector<engine::UIVertex>& vertices, int32_t index)
      : VertexRecord(index >= 0 && static_cast<size_t>(index) < vertices.size() ? vertices[static_cast<size_t>(index)]
                                                                                 : engine::UIVertex{}) {}
  engine::UIVertex ToUIVertex() const {
    engine::UIVertex v;
    v.position = position;
    v.normal = normal;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    v.uv2 = uv2;
    v.uv3 = uv3;
    v.tangent = tangent;
    return v;
  }
};
using TextVertex = VertexRecord;

// Kinds of vertex ranges.
enum VertexRangeKind : int32_t {
  kRangeNone = 0,
  kRangeChars = 1,        // in character units
  kRangeInline = 2,       // an inline element; its first quad is the placeholder
  kRangeRichTag = 3,      // an engine rich-text tag
  kRangeLine = 4,         // a generated line
};

// Start and end vertex index, both inclusive.
class VertexRange {
 public:
  VertexRange() = default;
  VertexRange(int32_t start, int32_t end) : start_(start), end_(end), length_(end - start + 1) {}
  static VertexRange FromChars(int32_t index, int32_t count) {
    return VertexRange(4 * index, 4 * index + 4 * count - 1);
  }
  int32_t start() const { return start_; }
  int32_t end() const { return end_; }
  int32_t length() const { return length_; }
  int32_t kind() const { return kind_; }
  void set_start(int32_t v) { start_ = v; }
  void set_end(int32_t v) { end_ = v; }
  void set_length(int32_t v) { length_ = v; }
  void set_kind(int32_t v) { kind_ = v; }
  friend bool operator==(const VertexRange&, const VertexRange&) = default;

 private:
  int32_t start_ = 0;
  int32_t end_ = 0;
  int32_t length_ = 0;
  int32_t kind_ = 0;
};

}  // namespace riposte
