#pragma once
// The small rows and cells of the clan screens' lists: a content-table row of three figures and
// the table's row colours, the carousel item that scrolls its container to itself when tapped,
// the colour-pair and icon swatches of the clan icon pickers, and the bonus cell with its
// percentage. Main thread.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "platform/ui/graphic.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"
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

// An item of a layout container that scrolls the container to itself when tapped.
class CarouselItem : public PanelBase {
 public:
  static constexpr float kMoveSeconds = 0.2f;
  engine::Ref<LayoutContainer> container;

  void Attach(const engine::Ref<LayoutContainer>& owner);
  virtual void Show(bool shown) { SetVisible(shown); }

 private:
  bool wired_ = false;
};
using ContainerItem = CarouselItem;

struct ColourPair {
  engine::Color first;
  engine::Color second;
};

// A colour pair of the clan icon picker: a frame and the two colours.
class IconColorItem : public CarouselItem {
 public:
  static constexpr const char* kFrameSprite = "ui/swatches/frame";
  static constexpr const char* kFirstSprite = "ui/swatches/first";
  static constexpr const char* kSecondSprite = "ui/swatches/second";
  static constexpr const char* kNamePrefix = "Colour_";
  static constexpr const char* kNameSeparator = "_";
  engine::Ref<ResolutionImage> frame;
  engine::Ref<ResolutionImage> firstColour;
  engine::Ref<ResolutionImage> secondColour;

  void SetData(const ColourPair& pair, const engine::Ref<LayoutContainer>& owner);
  void SetScale(float factor);
};
using ColourSwatchItem = IconColorItem;

struct IconEntry {
  std::string spritePath;
};

// An icon of the clan icon picker.
class IconImageItem : public CarouselItem {
 public:
  static constexpr const char* kNamePrefix = "Icon_";
  engine::Ref<ResolutionImage> image;

  void SetData(const std::any& data, const engine::Ref<LayoutContainer>& owner);
  void SetScale(float factor);
};
using IconSwatchItem = IconImageItem;

// A bonus: its kind (0 to 3 have icons) and its factor.
struct BonusRecord {
  int kind = 0;
  float factor = 0.0f;
};

class BonusPercentItem : public PanelBase {
 public:
  static constexpr const char* kAlias = "bonus_percent";
  static constexpr const char* kIcons[4] = {"ui/bonus/coins", "ui/bonus/gems", "ui/bonus/damage", "ui/bonus/health"};
  engine::Ref<LabelAlias> valueLabel;
  engine::Ref<ResolutionImage> icon;

  void Set(const std::any& data);
  // The label's argument: the factor as a whole percentage.
  static int64_t Percent(float factor);
};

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
