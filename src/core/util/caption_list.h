#pragma once
// The captions of a story overlay: a localisation alias and how long it stays, in frames at 60
// frames per second. Kept here because the game rules pass lists to the overlay, which they
// cannot see.
#include <string>
#include <vector>

namespace riposte {

struct CaptionEntry {
  std::string text;
  int frames = 0;
};

using CaptionList = std::vector<CaptionEntry>;

}  // namespace riposte
