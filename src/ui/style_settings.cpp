/*
 * Keeps the tier pictures and two text colours in one function-static struct that starts with
 * built-in defaults, and lets an XML section replace them. Load changes only what the section
 * names and can be read, logging the entries it rejects. Partial windows are not kept here but
 * passed on to WindowCoverPass.
 */
#include "ui/style_settings.h"

#include "foundation/log.h"
#include "platform/engine/color_utility.h"
#include "ui/windows/window_cover_pass.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

struct Style {
  std::vector<std::string> pictures = {"ui/tiers/bronze", "ui/tiers/silver", "ui/tiers/gold", "ui/tiers/jade",
                                       "ui/tiers/amethyst"};
  engine::Color body = engine::Color(0.94f, 0.94f, 0.94f, 1.0f);
  engine::Color title = engine::Color(1.0f, 0.84f, 0.35f, 1.0f);
};

Style& StyleSettingsState() {
  static Style style;
  return style;
}

// A missing attribute leaves the colour silently, an unreadable one with a logged error. Parsing
// goes into a local, so a failed parse cannot alter the current colour.
void StyleSettingsReadColour(pugi::xml_node section, const char* name, engine::Color& colour) {
  const pugi::xml_attribute attribute = section.attribute(name);
  if (!attribute) return;
  engine::Color parsed;
  if (engine::ColorUtility::TryParseHtmlString(attribute.value(), parsed)) {
    colour = parsed;
  } else {
    Log::ErrorFormat("Style: {0} \"{1}\" is not a colour; the colour stays", name, attribute.value());
  }
}

void LoadPartialWindows(pugi::xml_node section) {
  std::vector<int> ids;
  bool any = false;
  for (pugi::xml_node window : section.children(StyleSettings::kPartialWindowElement)) {
    any = true;
    // Only accepted ids count towards the limit, and the error appears only when a further element
    // follows a full list.
    if (ids.size() >= StyleSettings::kMaxPartialWindows) {
      Log::Error("Style: more partial windows than there are windows; the rest are left out");
      break;
    }
    // A missing or non-numeric id reads as 0 and then goes through the same window type test as
    // the others.
    const int id = window.attribute(StyleSettings::kWindowIdAttribute).as_int(0);
    if (WindowManager::WindowTypeFor(id).empty()) {
      Log::ErrorFormat("Style: partial window \"{0}\" is no window; it is left out",
                       window.attribute(StyleSettings::kWindowIdAttribute).value());
      continue;
    }
    ids.push_back(id);
  }
  // A section without such elements keeps the present list, while one whose elements were all
  // rejected sets an empty list.
  if (any) WindowCoverPass::SetPartialWindows(std::move(ids));
}

}  // namespace

// The reference is to the live list, so a later Load, SetTierPictures or ResetForTests changes
// what the caller sees and invalidates references to its elements.
const std::vector<std::string>& StyleSettings::TierPictures() {
  return StyleSettingsState().pictures;
}
void StyleSettings::SetTierPictures(std::vector<std::string> pictures) {
  StyleSettingsState().pictures = std::move(pictures);
}
engine::Color StyleSettings::WindowBodyTextColour() {
  return StyleSettingsState().body;
}
engine::Color StyleSettings::TitleTextColour() {
  return StyleSettingsState().title;
}
void StyleSettings::ResetForTests() {
  StyleSettingsState() = Style();
  // Load also writes to the cover pass, so restoring the struct alone would leave the partial
  // windows of an earlier load.
  WindowCoverPass::ResetForTests();
}

void StyleSettings::Load(pugi::xml_node section) {
  if (!section) return;
  Style& style = StyleSettingsState();
  StyleSettingsReadColour(section, kBodyTextAttribute, style.body);
  StyleSettingsReadColour(section, kTitleTextAttribute, style.title);
  std::vector<std::string> pictures;
  bool any = false;
  for (pugi::xml_node tier : section.children(kTierElement)) {
    any = true;
    if (pictures.size() >= kMaxTierPictures) {
      Log::Error("Style: more tier pictures than a tier table holds; the rest are left out");
      break;
    }
    const std::string picture = tier.attribute(kPictureAttribute).value();
    if (picture.empty()) {
      Log::Error("Style: a tier names no picture; it is left out");
      continue;
    }
    // Rejected tiers leave no gap: pictures "a", "" and "b" give a list of two, with "b" at index
    // 1.
    pictures.push_back(picture);
  }
  // The new list replaces the old one whole and is not merged with it. If every tier was rejected,
  // the list becomes empty and the defaults do not come back.
  if (any) style.pictures = std::move(pictures);
  LoadPartialWindows(section);
}

}  // namespace riposte
