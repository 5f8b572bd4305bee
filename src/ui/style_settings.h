#pragma once
// The interface's style: the tier badges' pictures (one per tier of the tier table, in its
// order, resource names) and the texts' colours of the window bodies and titles. They come from
// the configuration's style section; until it gives them, the art set's five and the built-in
// colours.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/color.h"

namespace riposte {

class StyleSettings {
 public:
  static constexpr const char* kTierElement = "tier";
  static constexpr const char* kPictureAttribute = "picture";
  static constexpr const char* kBodyTextAttribute = "bodyText";
  static constexpr const char* kTitleTextAttribute = "titleText";
  // A section is outside input: at most this many tier pictures are taken.
  static constexpr std::size_t kMaxTierPictures = 64;
  // The numbered windows that leave the layer below them in view (the window cover pass's
  // partial kinds); children, when there are any, replace the list.
  static constexpr const char* kPartialWindowElement = "partialWindow";
  static constexpr const char* kWindowIdAttribute = "id";
  static constexpr std::size_t kMaxPartialWindows = 64;

  static const std::vector<std::string>& TierPictures();
  static void SetTierPictures(std::vector<std::string> pictures);
  static engine::Color WindowBodyTextColour();
  static engine::Color TitleTextColour();
  // A colour attribute that is not an HTML colour keeps its colour; tier children, when there
  // are any, replace the pictures (one without a picture is left out). Both logged. An absent
  // section changes nothing.
  static void Load(pugi::xml_node section);
  static void ResetForTests();
};

}  // namespace riposte
