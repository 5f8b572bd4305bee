/*
 * Draws the clan level table as a centred column of three-cell rows. FillFromSettings fetches the
 * levels and hands them to Fill, which first brings the number of rows in line with the number of
 * levels and then writes text, colour and position into every row. Rows persist between fills, so
 * each fill must set everything that can differ.
 */
#include "online/clans/clan_level_table.h"

#include <string>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"

namespace riposte {
namespace {

engine::Ref<LabelAlias> LevelCell(engine::GameObject& row, const char* name, float width, float x) {
  auto label =
      prefab_kit::Label(row.transform(), name, {width, ClanLevelRow::kHeight}, {x, 0.0f}, 30, engine::Color::white());
  // Bold: thin strokes on the plates' middle browns read too faintly.
  label->set_fontStyle(engine::FontStyle::Bold);
  return label;
}

}  // namespace

engine::Ref<ClanLevelRow> ClanLevelRow::BuildInto(engine::GameObject& root, float width) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.GetComponent<engine::RectTransform>()->set_sizeDelta({width, kHeight});
  auto row = root.AddComponent<ClanLevelRow>();
  row->SetSize(width, kHeight);
  auto plate = root.AddComponent<engine::Image>();
  plate->set_raycastTarget(false);
  row->background = plate;
  // Three equal cells side by side: a width of 600 gives cells of 200 centred at -200, 0 and 200.
  const float third = width / 3.0f;
  row->firstLabel = LevelCell(root, "Level", third, -third);
  row->secondLabel = LevelCell(root, "Points", third, 0.0f);
  row->thirdLabel = LevelCell(root, "Members", third, third);
  return row;
}

void ClanLevelRow::Set(const ClanLevelDef& level) {
  level_ = level.level;
  if (firstLabel) firstLabel->SetText(engine::FormatInt(static_cast<int64_t>(level.level)));
  if (secondLabel) secondLabel->SetText(engine::FormatInt(static_cast<int64_t>(level.secondValue)));
  if (thirdLabel) thirdLabel->SetText(engine::FormatInt(static_cast<int64_t>(level.memberLimit)));
}

// No rows are made yet. The width is stored because Fill builds the rows with it later, and a
// row's width is not changed after that.
engine::Ref<ClanLevelTable> ClanLevelTable::BuildInto(engine::GameObject& root, float width) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  auto table = root.AddComponent<ClanLevelTable>();
  table->width_ = width;
  table->rowParent = root.transform();
  return table;
}

void ClanLevelTable::Fill(const std::vector<ClanLevelDef>& levels, uint32_t currentLevel) {
  const engine::Ref<engine::Transform> parent = rowParent ? rowParent : transform();
  // Rows are kept and reused: a clan change redraws the same rows.
  while (rows_.size() > levels.size()) {
    // The row's object is destroyed as well; dropping the reference alone would leave it under the
    // parent.
    if (rows_.back()) engine::Object::Destroy(rows_.back()->gameObject());
    rows_.pop_back();
  }
  while (rows_.size() < levels.size()) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(
        std::string(ClanLevelRow::kPrefabKey) + engine::FormatInt(static_cast<int64_t>(rows_.size())), parent);
    rows_.push_back(ClanLevelRow::BuildInto(*go, width_));
  }
  // Centres the column on the parent. The pitch is 44 + 4 = 48, so three levels give a top of 48
  // and rows at 48, 0 and -48.
  const float top = (static_cast<float>(levels.size()) - 1.0f) * (ClanLevelRow::kHeight + 4.0f) / 2.0f;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& row = rows_[i];
    if (!row) continue;
    row->Set(levels[i]);
    // Set on each fill, since a reused row may still carry the highlight of the previous current
    // level.
    row->SetColour(RowColour(static_cast<int>(i), levels[i].level, currentLevel));
    if (auto rect = row->GetRectTransform()) {
      rect->set_anchoredPosition({0.0f, top - static_cast<float>(i) * (ClanLevelRow::kHeight + 4.0f)});
    }
  }
}

// Without a service or settings the list is empty, and Fill then destroys the rows left from
// before.
void ClanLevelTable::FillFromSettings(uint32_t currentLevel) {
  auto service = GameContent::Service();
  const ClanSettings* settings = service ? service->GetClanSettings().get() : nullptr;
  Fill(settings ? settings->levels : std::vector<ClanLevelDef>{}, currentLevel);
}

std::string ClanLevelTable::DumpState() const {
  std::string text = "levels";
  for (const auto& row : rows_) {
    if (row) text += " " + engine::FormatInt(static_cast<int64_t>(row->Level()));
  }
  return text;
}

}  // namespace riposte
