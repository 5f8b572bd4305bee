#pragma once
// The clan card's level table and its rows. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "online/clans/content_table_row.h"

namespace riposte {

// A row of the clan card's level table: the level, the points it needs and its member capacity.
class ClanLevelRow : public ContentTableRow {
 public:
  static constexpr float kHeight = 44.0f;
  static constexpr const char* kPrefabKey = "ClanLevelRow";
  // A row's labels and background on the root, laid out over the width.
  static engine::Ref<ClanLevelRow> BuildInto(engine::GameObject& root, float width);
  void Set(const ClanLevelDef& level);
  uint32_t Level() const { return level_; }

 private:
  uint32_t level_ = 0;
};

// The clan card's level table: one row per level of the clan settings, the clan's current level
// in the selected colour, the others striped even and odd.
class ClanLevelTable : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> rowParent;

  // The table's row parent on the root (a vertical list of rows).
  static engine::Ref<ClanLevelTable> BuildInto(engine::GameObject& root, float width);
  // The settings' levels (none without settings), rebuilt when they or the level change.
  void Fill(const std::vector<ClanLevelDef>& levels, uint32_t currentLevel);
  void FillFromSettings(uint32_t currentLevel);
  const std::vector<engine::Ref<ClanLevelRow>>& Rows() const { return rows_; }
  static engine::Color RowColour(int index, uint32_t level, uint32_t currentLevel) {
    return ContentTableList::RowColour(index, static_cast<int32_t>(level), static_cast<int32_t>(currentLevel));
  }
  std::string DumpState() const override;

 private:
  std::vector<engine::Ref<ClanLevelRow>> rows_;
  float width_ = 600.0f;
};

}  // namespace riposte
