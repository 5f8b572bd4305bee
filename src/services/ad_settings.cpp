/*
 * Turns the settings document into an AdSettings without throwing on bad content. Parse gives up
 * early on an oversized or unreadable document; past that point a bad value costs just its own
 * field, and the rest is still read.
 */
#include "services/ad_settings.h"

#include <charconv>

#include <pugixml.hpp>


namespace riposte {

namespace {

// Keeps the first fault: later ones find the text filled and leave it. A null `error` is allowed.
bool Note(std::string* error, const char* why) {
  if (error && error->empty()) *error = why;
  return false;
}

// An attribute's text when it is within bounds; else empty, noted.
std::string Text(const pugi::xml_node& node, const char* name, std::string* error) {
  const std::string_view value = node.attribute(name).as_string();
  if (value.size() > AdSettings::kMaxTextBytes) {
    Note(error, "a text is too long");
    return {};
  }
  return std::string(value);
}

}  // namespace

const std::string& AdSettings::PlacementName(int key) const {
  static const std::string none;
  // Keys count from 1 and the array from 0, so key 6 reads index 5; another key gets a shared
  // empty string.
  return key >= 1 && key <= kPlacementCount ? placementNames[static_cast<std::size_t>(key - 1)] : none;
}

AdSettings AdSettings::Parse(std::string_view text, std::string* error) {
  AdSettings settings;
  if (text.size() > kMaxBytes) {
    Note(error, "the document is too large");
    return settings;
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) {
    Note(error, "the document does not parse");
    return settings;
  }
  const pugi::xml_node root = doc.child(kRoot);
  if (!root) {
    Note(error, "the document has no settings");
    return settings;
  }
  // A missing element gives a null node, whose attributes read as empty text, so its fields stay
  // empty without a noted fault.
  const pugi::xml_node wall = root.child(kOfferwall);
  settings.offerwallKey = Text(wall, kKey, error);
  settings.userIdPrefix = Text(wall, kUserIdPrefix, error);
  for (const pugi::xml_node placement : wall.children(kPlacement)) {
    const std::string_view keyText = placement.attribute(kKey).as_string();
    int key = 0;
    const auto [end, ec] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
    // The end check refuses trailing characters: "3x" parses as 3 but stops before the x.
    if (ec != std::errc() || end != keyText.data() + keyText.size() || key < 1 || key > kPlacementCount) {
      Note(error, "a placement key is out of range");
      continue;
    }
    std::string& name = settings.placementNames[static_cast<std::size_t>(key - 1)];
    // The first placement of a key holds.
    if (name.empty()) name = Text(placement, kName, error);
  }
  const pugi::xml_node mediation = root.child(kMediation);
  settings.mediationAppId = Text(mediation, kAppId, error);
  settings.mediationToken = Text(mediation, kSecurityToken, error);
  return settings;
}

}  // namespace riposte
