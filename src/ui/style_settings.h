#pragma once
// The interface's style: the tier badges' pictures (one per tier of the tier table, in its
// order, resource names) and the texts' colours of the window bodies and titles. The pictures come from the
// configuration; until it gives them the art set's five.
#include <string>
#include <vector>

#include "platform/engine/color.h"

namespace riposte {

class StyleSettings {
 public:
  static const std::vector<std::string>& TierPictures();
  static void SetTierPictures(std::vector<std::string> pictures);
  static void ResetForTests();
  static engine::Color WindowBodyTextColour() { return engine::Color(0.94f, 0.94f, 0.94f, 1.0f); }
  static engine::Color TitleTextColour() { return engine::Color(1.0f, 0.84f, 0.35f, 1.0f); }
};

}  // namespace riposte
