#pragma once
// A content-table row of three figures and the table's row colours. Main thread.
#include <cstdint>

#include "platform/ui/graphic.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

// A content table's entry: it starts with three figures, the first its id.
struct ContentTableEntry {
  int32_t id = 0;
  int32_t second = 0;
  int32_t third = 0;
};

class ContentTableRow : public PanelBase {
 public:
  static constexpr const char* kSecondPrefix = "x";
  static constexpr const char* kThirdPrefix = "+";
  engine::Ref<LabelAlias> firstLabel;
  engine::Ref<LabelAlias> secondLabel;
  engine::Ref<LabelAlias> thirdLabel;
  engine::Ref<engine::Graphic> background;

  void Set(const ContentTableEntry& entry);
  void SetColour(const engine::Color& colour);
};

// The content table's rule for its rows' colours.
struct ContentTableList {
  static engine::Color Selected() { return engine::Color(210.0f / 255.0f, 185.0f / 255.0f, 124.0f / 255.0f, 1.0f); }
  static engine::Color Even() { return engine::Color(139.0f / 255.0f, 104.0f / 255.0f, 61.0f / 255.0f, 1.0f); }
  static engine::Color Odd() { return engine::Color(163.0f / 255.0f, 128.0f / 255.0f, 84.0f / 255.0f, 1.0f); }
  static engine::Color RowColour(int index, int32_t entryId, int32_t selectedId) {
    if (entryId == selectedId) return Selected();
    return index % 2 == 0 ? Even() : Odd();
  }
};

}  // namespace riposte
