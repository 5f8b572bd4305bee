/*
 * Lays out step cells in centred rows and sets a caption from a list of steps. Fill does the whole
 * job in one pass: it marks the slots unused, adds missing cells, places the ones it needs and
 * picks the caption. Slots are kept between calls, so a shorter list hides the surplus cells
 * instead of destroying them. Cells are shown and hidden only in ApplySlots, which therefore comes
 * last on both ways out of Fill.
 */
#include "fight_view/internal/step_progress_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {

void StepCell::SetState(int32_t state) {
  state_ = std::clamp(state, 0, 2);
  if (image) image->SetPath(kSprites[state_]);
}

void StepCell::SetScale(float scale) {
  scale_ = scale;
  transform()->set_localScale({scale, scale, 1.0f});
}

// Only ever grows. Without a prefab the slots are still added with an empty cell, so Fill can
// index slots_ up to n and just skip the drawing.
void StepProgressGrid::EnsureCells(int n) {
  while (static_cast<int>(slots_.size()) < n) {
    auto object = cellPrefab ? engine::Object::Instantiate(cellPrefab, transform()) : engine::Ref<engine::GameObject>();
    slots_.push_back({false, object ? object->GetComponent<StepCell>() : engine::Ref<StepCell>()});
  }
}

void StepProgressGrid::SetCaption(const std::string& alias, std::vector<std::string> arguments) {
  caption_alias_ = alias;
  caption_arguments_ = std::move(arguments);
  if (!caption) return;
  if (alias.empty()) {
    caption->SetAlias("");
    caption->SetText("");
  } else {
    caption->SetText(Localization::Get(alias, caption_arguments_));
  }
}

void StepProgressGrid::ApplySlots() {
  for (const auto& slot : slots_) {
    if (slot.cell && slot.cell->gameObject()->activeSelf() != slot.inUse) slot.cell->gameObject()->SetActive(slot.inUse);
  }
}

void StepProgressGrid::Fill(int32_t typeCode, const std::vector<Step>& steps, int32_t setupNumber) {
  for (auto& slot : slots_) slot.inUse = false;
  SetCaption("", {});
  const bool lastHidden = typeCode == 2 || typeCode == 11 || typeCode == 22;
  // An entry without steps of a kind that hides its last one has none to show, not -1.
  const int n = std::max(0, static_cast<int>(steps.size()) - (lastHidden ? 1 : 0));
  // For these two types a setupNumber equal to the shown count leaves the grid blank: the slots
  // are already unused and the caption empty.
  if (setupNumber == n && (typeCode == 2 || typeCode == 11)) {
    ApplySlots();
    return;
  }
  EnsureCells(n);
  const int perRow = n < 13 ? 6 : 8;
  const float scale = n <= 5 ? 1.0f : 0.71f;
  const float cell = kCellSize * scale;
  const float spacing = kCellSpacing * scale;
  // Rounds up: 8 steps at 6 per row give 13 / 6 = 2 rows, and no steps give 0, which skips the
  // loop.
  const int rows = (n + perRow - 1) / perRow;
  if (auto rect = GetComponent<engine::RectTransform>()) {
    rect->set_sizeDelta({rect->rect().width, cell * static_cast<float>(rows)});
  }
  int done = 0;
  int j = 0;
  for (int row = 0; row < rows; ++row) {
    const bool last = row == rows - 1;
    const int k = last && n % perRow != 0 ? n % perRow : perRow;
    const float y = cell * (static_cast<float>(rows) / 2.0f - 0.5f) - cell * static_cast<float>(row);
    // Centre of the first cell in a row centred on 0; a last row of two starts at minus half of
    // cell plus spacing.
    float x = cell / 2.0f - (cell * static_cast<float>(k) + spacing * static_cast<float>(k - 1)) / 2.0f;
    for (int i = 0; i < k; ++i, ++j, x += cell + spacing) {
      const Step& step = steps[static_cast<std::size_t>(j)];
      auto& slot = slots_[static_cast<std::size_t>(j)];
      slot.inUse = true;
      if (step.state == 1) ++done;
      if (!slot.cell) continue;
      // The special mark wins over done, though a special step still counts in done.
      slot.cell->SetState(step.special ? 2 : (step.state == 1 ? 0 : 1));
      slot.cell->SetScale(scale);
      const float z = slot.cell->transform()->localPosition().z;
      slot.cell->transform()->set_localPosition({x, y, z});
    }
  }
  switch (typeCode) {
    case 1: case 3: case 4: case 9: case 10: case 17: case 21:
      // Names the step under way: 2 done of 5 gives 3 and 5.
      SetCaption(kStepAlias, {engine::FormatInt(done + 1), engine::FormatInt(n)});
      break;
    case 2: case 11: case 22:
      SetCaption(kLastStepAlias, {});
      break;
    default:
      break;
  }
  ApplySlots();
}

}  // namespace riposte
