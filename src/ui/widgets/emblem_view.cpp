/*
 * Builds the emblem prefab and draws a code and level onto its layers. Set is the usual entry: it
 * saves the badge's own colour, then runs SetCode and SetLevel in that order. SetCode leaves the
 * split parts and a cleared level behind, and SetLevel needs both to decide whether a badge is
 * allowed, how it is coloured and whether it must be repainted. Pictures and tints come from the
 * catalogue, with a default emblem when the base index finds nothing.
 */
#include "ui/prefab_kit.h"
#include "ui/widgets/emblem_view.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "core/services/game_content.h"
#include "device/resources.h"
#include "data/content_service.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// A bare pointer that is not owned here: the catalogue must stay alive while it is set, and null
// returns to the content service's.
const EmblemCatalog*& CatalogOverride() {
  static const EmblemCatalog* catalog = nullptr;
  return catalog;
}

template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
  if (part && part->gameObject()->activeSelf() != shown) part->gameObject()->SetActive(shown);
}

// The clan icon editor splits icon texts by the same rule.
std::vector<std::string> SplitAtCommas(const std::string& code) { return StringUtils::SplitAt(code, ','); }

// A part that is not a number counts as index 0, so it picks the first entry and not the default
// emblem.
int ParseIndex(const std::string& part) { return ParseUtils::IntOrDefault(std::string_view(part), 0); }

template <class List>
bool Indexes(const List& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

engine::Ref<ResolutionImage> Layer(engine::GameObject& root, const char* name, float side) {
  auto image = prefab_kit::Child(root, name, {side, side})->AddComponent<ResolutionImage>();
  image->SetPrefix(EmblemView::kPrefix);
  return image;
}

}  // namespace

void EmblemView::EnsurePrefab() {
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, "EmblemView", [](engine::GameObject& root) { BuildInto(root); });
}

engine::Ref<EmblemView> EmblemView::BuildInto(engine::GameObject& root) {
  {
    // Other builders may pass a root that already has its rect, so one is added only when absent.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.GetComponent<engine::RectTransform>()->set_sizeDelta({96.0f, 96.0f});
    auto view = root.AddComponent<EmblemView>();
    view->baseImage = Layer(root, "Base", 96.0f);
    view->secondImage = Layer(root, "Second", 96.0f);
    view->thirdImage = Layer(root, "Third", 96.0f);
    view->badgeImage = Layer(root, "Badge", 36.0f);
    auto badgeRect = view->badgeImage->GetComponent<engine::RectTransform>();
    badgeRect->set_anchoredPosition({34.0f, -34.0f});
    view->badgeImage->set_color(engine::Color(0.85f, 0.65f, 0.2f, 1.0f));
    view->badgeOverlay = Layer(root, "BadgeRing", 36.0f);
    view->badgeOverlay->GetComponent<engine::RectTransform>()->set_anchoredPosition({34.0f, -34.0f});
    auto label = engine::GameObject::CreateWith<engine::RectTransform>("Level", root.transform());
    auto labelRect = label->GetComponent<engine::RectTransform>();
    labelRect->set_sizeDelta({36.0f, 36.0f});
    labelRect->set_anchoredPosition({34.0f, -34.0f});
    view->levelLabel = label->AddComponent<LabelAlias>();
    // The level number's font until a language gives its own.
    view->levelLabel->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
    view->levelLabel->set_fontSize(18);
    view->levelLabel->set_alignment(engine::TextAnchor::MiddleCenter);
    // All but the base start hidden; SetCode and SetLevel show what a code and level call for.
    view->secondImage->gameObject()->SetActive(false);
    view->thirdImage->gameObject()->SetActive(false);
    view->badgeImage->gameObject()->SetActive(false);
    view->badgeOverlay->gameObject()->SetActive(false);
    label->SetActive(false);
    return view;
  }
}

engine::Ref<EmblemView> EmblemView::Create(const engine::Ref<engine::Transform>& parent, float scale) {
  EnsurePrefab();
  auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!prefab) return nullptr;
  auto copy = engine::Object::Instantiate(prefab, parent, false);
  if (!copy) return nullptr;
  copy->transform()->set_localScale({scale, scale, scale});
  return copy->GetComponent<EmblemView>();
}

void EmblemView::SetCatalogOverride(const EmblemCatalog* catalog) { CatalogOverride() = catalog; }

// Null when there is neither an override nor a content service; SetCode then works with an empty
// catalogue and shows the default emblem.
const EmblemCatalog* EmblemView::Catalog() {
  if (CatalogOverride()) return CatalogOverride();
  auto service = GameContent::Service();
  return service ? service->GetEmblemCatalog() : nullptr;
}

// True before the first code is set, as there is nothing to compare with. Letter case is ignored.
bool EmblemView::IsChanged(const std::string& code, int level) const {
  return level != shownLevel_ || !shownCode_ || !engine::EqualsIgnoreCaseAscii(code, *shownCode_);
}

void EmblemView::Set(const std::string& code, int level) {
  // Taken once, before SetLevel can paint the badge black; read later, the prefab's colour would
  // be lost.
  if (!badgeColour_ && badgeImage) badgeColour_ = badgeImage->color();
  SetCode(code);
  SetLevel(level);
}

void EmblemView::SetCode(const std::string& code) {
  // Leaving here keeps shownLevel_, so SetLevel can skip its work too.
  if (shownCode_ && *shownCode_ == code) return;
  shownCode_ = code;
  // Stays unset for an empty code, and that keeps the badge hidden whatever the level.
  codeParts_.reset();
  // No badge level equals -1, so the next SetLevel repaints even when the number is the same: the
  // badge colour depends on the new code.
  shownLevel_ = -1;
  SetShown(baseImage, true);
  SetShown(secondImage, false);
  SetShown(thirdImage, false);
  const auto showDefault = [this] {
    if (baseImage) baseImage->SetPath(kDefaultEmblem);
  };
  if (code.empty()) {
    showDefault();
    return;
  }
  codeParts_ = SplitAtCommas(code);
  static const EmblemCatalog kEmpty;
  const EmblemCatalog* found = Catalog();
  const EmblemCatalog& catalog = found ? *found : kEmpty;
  // The empty code has left by now, so the split has a part 0 to read.
  const int base = ParseIndex((*codeParts_)[0]);
  // The layers stay hidden for an unknown base, but the parts are kept, so a level can still show
  // its badge.
  if (!Indexes(catalog.first, base)) {
    showDefault();
    return;
  }
  if (baseImage) baseImage->SetPath(catalog.first[base]);
  // Part 0 serves twice, for the base above and the second layer here. "2,0,1" gives first[2],
  // second[2], third[0] and the colour pair colours[1]. An index outside its list leaves that
  // layer hidden or that tint untouched; parts after the third are ignored.
  for (std::size_t i = 0; i < codeParts_->size() && i < 3; ++i) {
    const int index = ParseIndex((*codeParts_)[i]);
    if (index < 0) continue;
    if (i == 0 && Indexes(catalog.second, index)) {
      SetShown(secondImage, true);
      if (secondImage) secondImage->SetPath(catalog.second[index]);
    } else if (i == 1 && Indexes(catalog.third, index)) {
      SetShown(thirdImage, true);
      if (thirdImage) thirdImage->SetPath(catalog.third[index]);
    } else if (i == 2 && Indexes(catalog.colours, index)) {
      if (secondImage) secondImage->set_color(catalog.colours[index].first);
      if (thirdImage) thirdImage->set_color(catalog.colours[index].second);
    }
  }
}

void EmblemView::SetLevel(int level) {
  if (level >= 1 && codeParts_) {
    SetShown(badgeImage, true);
    SetShown(badgeOverlay, true);
    SetShown(levelLabel, true);
    // Visibility is settled before this exit, since only colours, pictures and text can be skipped
    // for an unchanged level.
    if (level == shownLevel_) return;
    if (badgeImage) {
      // A code with its colour part, such as "2,0,1", gets a black badge; "2,0" gets the saved
      // prefab colour, or keeps the present one when Set never saved any.
      badgeImage->set_color(codeParts_->size() >= 3 ? engine::Color(0.0f, 0.0f, 0.0f, 1.0f)
                                                    : badgeColour_.value_or(badgeImage->color()));
      badgeImage->SetPath(kBadgeSprite);
    }
    if (badgeOverlay) badgeOverlay->SetPath(kBadgeOverlaySprite);
    if (levelLabel) {
      levelLabel->set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
      levelLabel->SetText(std::to_string(level));
    }
    shownLevel_ = level;
    return;
  }
  SetShown(badgeImage, false);
  SetShown(badgeOverlay, false);
  SetShown(levelLabel, false);
  // Recorded although no badge shows, so IsChanged answers no for the same code and level.
  shownLevel_ = level;
}

std::string EmblemView::DumpState() const {
  const auto path = [](const engine::Ref<ResolutionImage>& image) -> std::string {
    if (!image || !image->gameObject()->activeSelf()) return "-";
    return image->GetPath();
  };
  return "emblem base=" + path(baseImage) + " second=" + path(secondImage) + " third=" + path(thirdImage) +
         " badge=" + (badgeImage && badgeImage->gameObject()->activeSelf() ? levelLabel->GetText() : std::string("-"));
}

}  // namespace riposte
