/*
 * Keeps one process-wide set of display values that starts from built-in defaults and can be
 * overridden from an XML section. The accessors of the three classes read the same storage, so a
 * load or a setter takes effect at the next read. Load checks its values group by group: a
 * rejected one is logged and leaves the current value in place, while the rest are still applied.
 * Absent attributes and elements change nothing and are not reported.
 */
#include "ui/collection_ui_settings.h"

#include <string_view>

#include "foundation/log.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// The initialisers are the defaults, in force until Load or a setter replaces them; ResetForTests
// returns to them by assigning a new object.
struct Values {
  int32_t steps = 5;
  LimitPair glow{64.0f, 255.0f};
  LimitPair image{96.0f, 255.0f};
  float jump = 0.3f;
  std::string owned = "tonic";
  engine::Vector2 icon{96.0f, 96.0f};
  engine::Color idle = engine::Color(92.0f / 255.0f, 107.0f / 255.0f, 140.0f / 255.0f, 1.0f);
  engine::Color active = engine::Color(1.0f, 0.84f, 0.35f, 1.0f);
  engine::Color count = engine::Color(0.94f, 0.94f, 0.94f, 1.0f);
  engine::Color accent = engine::Color(232.0f / 255.0f, 176.0f / 255.0f, 74.0f / 255.0f, 1.0f);
};

// Constructed at the first call, so the defaults are ready however early a caller asks.
Values& V() {
  static Values values;
  return values;
}

// False means that out was not touched, either because the attribute is absent (silent) or because
// it does not parse (logged). Callers can therefore fill out with the current value beforehand and
// ignore the result.
bool CollectionUiSettingsReadFloat(pugi::xml_node node, const char* name, float& out) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return false;
  float parsed = 0.0f;
  if (!engine::TryParseFloat(attribute.value(), engine::NumberStyles::Float, parsed)) {
    Log::ErrorFormat("Collection settings: {0} \"{1}\" is not a number; the value stays", name,
                     attribute.value());
    return false;
  }
  out = parsed;
  return true;
}

void ReadLimits(pugi::xml_node section, const char* element, LimitPair& limits) {
  const pugi::xml_node node = section.child(element);
  if (!node) return;
  // Works on a copy so that the pair changes together or not at all. From 64 and 255, a first
  // value of 80 alone gives 80 and 255; a first value of 300 rejects the pair, even if the second
  // is valid.
  LimitPair read = limits;
  CollectionUiSettingsReadFloat(node, CollectionUiSettings::kFirstAttribute, read.first);
  CollectionUiSettingsReadFloat(node, CollectionUiSettings::kSecondAttribute, read.second);
  // A NaN fails both comparisons and so counts as out of range.
  const auto in_range = [](float v) { return v >= 0.0f && v <= 255.0f; };
  if (!in_range(read.first) || !in_range(read.second)) {
    Log::ErrorFormat("Collection settings: {0} lies outside 0..255; the limits stay", element);
    return;
  }
  limits = read;
}

void ReadColour(pugi::xml_node node, const char* name, engine::Color& colour) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return;
  // Parsed into a local, so a failed parse cannot disturb the current colour.
  engine::Color parsed;
  if (engine::ColorUtility::TryParseHtmlString(attribute.value(), parsed)) {
    colour = parsed;
  } else {
    Log::ErrorFormat("Collection settings: {0} \"{1}\" is not a colour; the colour stays", name,
                     attribute.value());
  }
}

}  // namespace

int32_t CollectionUiSettings::PulseSteps() { return V().steps; }
LimitPair CollectionUiSettings::GlowLimits() { return V().glow; }
LimitPair CollectionUiSettings::ImageLimits() { return V().image; }
float CollectionUiSettings::JumpDuration() { return V().jump; }
// The reference points at the stored string, so a later Load or reset changes what its holder
// sees.
const std::string& CollectionUiSettings::OwnedKind() { return V().owned; }
// The setters store what they are given; the range checks belong to Load.
void CollectionUiSettings::SetPulseSteps(int32_t steps) { V().steps = steps; }
void CollectionUiSettings::SetGlowLimits(LimitPair limits) { V().glow = limits; }
void CollectionUiSettings::SetImageLimits(LimitPair limits) { V().image = limits; }
void CollectionUiSettings::ResetForTests() { V() = Values(); }

engine::Vector2 CollectionUiLook::IconSize() { return V().icon; }
engine::Color CollectionUiLook::IdleMarkerColour() { return V().idle; }
engine::Color CollectionUiLook::ActiveMarkerColour() { return V().active; }
engine::Color UiColours::CountText() { return V().count; }
engine::Color UiColours::Accent() { return V().accent; }

void CollectionUiSettings::Load(pugi::xml_node section) {
  if (!section) return;
  Values& v = V();
  if (const pugi::xml_attribute steps = section.attribute(kPulseStepsAttribute)) {
    int32_t parsed = 0;
    // Zero and kMaxPulseSteps itself are both accepted.
    if (!engine::TryParseInt32(steps.value(), engine::NumberStyles::Integer, parsed) || parsed < 0 ||
        parsed > kMaxPulseSteps) {
      Log::ErrorFormat("Collection settings: pulse steps \"{0}\" is not a count up to {1}; it stays",
                       steps.value(), engine::FormatInt(kMaxPulseSteps));
    } else {
      v.steps = parsed;
    }
  }
  float jump = v.jump;
  // The result is tested here so that an absent or unreadable time skips the range check and its
  // second message.
  if (CollectionUiSettingsReadFloat(section, kJumpTimeAttribute, jump)) {
    if (jump >= 0.0f && jump <= 60.0f) {
      v.jump = jump;
    } else {
      Log::Error("Collection settings: the jump time lies outside 0..60 s; it stays");
    }
  }
  if (const pugi::xml_attribute kind = section.attribute(kOwnedKindAttribute)) {
    const std::string_view text = kind.value();
    if (text.empty() || text.size() > kMaxKindLength) {
      Log::Error("Collection settings: the owned kind is empty or too long; it stays");
    } else {
      // The view points into the XML document's memory, so the text is copied to outlive the
      // document.
      v.owned = std::string(text);
    }
  }
  ReadLimits(section, kImageLimitsElement, v.image);
  ReadLimits(section, kGlowLimitsElement, v.glow);
  if (const pugi::xml_node icon = section.child(CollectionUiLook::kIconSizeElement)) {
    // Starts from the current size, so one attribute may be given alone: a width of 128 over the
    // default gives 128 by 96. If either side is out of range, neither is stored.
    engine::Vector2 size = v.icon;
    CollectionUiSettingsReadFloat(icon, CollectionUiLook::kWidthAttribute, size.x);
    CollectionUiSettingsReadFloat(icon, CollectionUiLook::kHeightAttribute, size.y);
    if (size.x > 0.0f && size.y > 0.0f && size.x <= 4096.0f && size.y <= 4096.0f) {
      v.icon = size;
    } else {
      Log::Error("Collection settings: the icon size lies outside 1..4096; it stays");
    }
  }
  if (const pugi::xml_node markers = section.child(CollectionUiLook::kMarkersElement)) {
    // Unlike the limits and the icon size, the two marker colours are independent: a bad one does
    // not hold back the other.
    ReadColour(markers, CollectionUiLook::kIdleAttribute, v.idle);
    ReadColour(markers, CollectionUiLook::kActiveAttribute, v.active);
  }
  // These two colours are attributes of the section itself, not of a child element.
  ReadColour(section, UiColours::kCountTextAttribute, v.count);
  ReadColour(section, UiColours::kAccentAttribute, v.accent);
}

}  // namespace riposte
