/*
 * Fills the lists' rows and cells from plain records and wires the taps of carousel cells. The two
 * picker items first go through Attach, which stores their container and adds the tap listener
 * once, then set their sprites, colours and object name and show themselves. Labels and images are
 * optional references: one that is not set is skipped and the rest of the cell is still filled.
 */
#include "online/small_list_items.h"

#include <cmath>

#include "core/util/transform_extensions.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

std::string ColourText(const engine::Color& c) {
  const auto byte = [](float v) { return engine::FormatInt(static_cast<int>(std::lround(v * 255.0f))); };
  return byte(c.r) + "." + byte(c.g) + "." + byte(c.b);
}

void Scale(const engine::Ref<ResolutionImage>& image, float factor) {
  if (image) TransformExtensions::SetUniformScale(*image->transform(), factor);
}

}  // namespace

// An entry of 3, 20 and 5 reads "3", "x20" and "+5".
void ContentTableRow::Set(const ContentTableEntry& entry) {
  if (firstLabel) firstLabel->SetText(engine::FormatInt(entry.id));
  if (secondLabel) secondLabel->SetText(kSecondPrefix + engine::FormatInt(entry.second));
  if (thirdLabel) thirdLabel->SetText(kThirdPrefix + engine::FormatInt(entry.third));
}

void ContentTableRow::SetColour(const engine::Color& colour) {
  if (background) background->set_color(colour);
}

void CarouselItem::Attach(const engine::Ref<LayoutContainer>& owner) {
  container = owner;
  // A cell may be attached again with new data. The container above is replaced each time, but a
  // second listener would make one tap start two moves.
  if (wired_) return;
  wired_ = true;
  const engine::Ref<CarouselItem> self(this);
  onClick().AddListener([self] {
    // The container is read at the tap, not captured, so the tap moves the owner of the latest
    // Attach.
    if (self && self->container) {
      self->container->MoveToChild(engine::Ref<PanelBase>(self.get()), LayoutContainer::kLinearEase, kMoveSeconds);
    }
  });
}

void IconColorItem::SetData(const ColourPair& pair, const engine::Ref<LayoutContainer>& owner) {
  Attach(owner);
  if (frame) frame->SetPath(kFrameSprite);
  if (firstColour) {
    firstColour->SetPath(kFirstSprite);
    firstColour->set_color(pair.first);
  }
  if (secondColour) {
    secondColour->SetPath(kSecondSprite);
    secondColour->set_color(pair.second);
  }
  gameObject()->set_name(kNamePrefix + ColourText(pair.first) + kNameSeparator + ColourText(pair.second));
  Show(true);
}

void IconColorItem::SetScale(float factor) {
  Scale(frame, factor);
  Scale(firstColour, factor);
  Scale(secondColour, factor);
}

void IconImageItem::SetData(const std::any& data, const engine::Ref<LayoutContainer>& owner) {
  Attach(owner);
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing. The item is then already attached, but keeps its image, name and visibility.
  const auto* entry = std::any_cast<IconEntry>(&data);
  if (!entry) return;
  if (image) {
    image->SetPath(entry->spritePath);
    image->set_color(UiPalette::TitleColor());
  }
  gameObject()->set_name(kNamePrefix + entry->spritePath);
  Show(true);
}

void IconImageItem::SetScale(float factor) { Scale(image, factor); }

// Rounds to the nearest whole number, halves away from zero: 0.125 becomes 12.5 and then 13.
int64_t BonusPercentItem::Percent(float factor) { return std::lround(factor * 100.0f); }

void BonusPercentItem::Set(const std::any& data) {
  const auto* bonus = std::any_cast<BonusRecord>(&data);
  if (!bonus) {
    Log::Error("Bonus item: the data is no bonus record");
    return;
  }
  // The bounds match the four entries of kIcons. Any other kind, such as 4 or -1, leaves the icon
  // as it is while the label is still updated.
  if (icon && bonus->kind >= 0 && bonus->kind < 4) icon->SetPath(kIcons[bonus->kind]);
  if (valueLabel) valueLabel->SetText(Localization::Get(kAlias, {engine::FormatInt(Percent(bonus->factor))}));
}

}  // namespace riposte

namespace riposte {

engine::Ref<ClanLevelRow> ClanLevelRow::BuildInto(engine::GameObject& root, float) {
  return root.AddComponent<ClanLevelRow>();
}
void ClanLevelRow::Set(const ClanLevelDef& level) { level_ = level.level; }

engine::Ref<ClanLevelTable> ClanLevelTable::BuildInto(engine::GameObject& root, float width) {
  auto table = root.AddComponent<ClanLevelTable>();
  table->width_ = width;
  return table;
}
void ClanLevelTable::Fill(const std::vector<ClanLevelDef>&, uint32_t) {}
void ClanLevelTable::FillFromSettings(uint32_t) {}
std::string ClanLevelTable::DumpState() const { return {}; }

}  // namespace riposte
