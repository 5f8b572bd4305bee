#include "platform/engine/number_format.h"
#include "profile/game_data.h"

namespace riposte {

GameData::SegmentRecord& GameData::Segment() {
  static SegmentRecord record;
  return record;
}

bool GameData::MatchesSegment(std::string_view text) {
  if (text.empty()) return true;
  const std::int32_t segment = Segment().Number();
  while (true) {
    const std::size_t comma = text.find(',');
    std::int32_t value = 0;
    if (!engine::TryParseInt32(text.substr(0, comma), engine::NumberStyles::Integer, value)) {
      value = 0;
    }
    if (value == segment) return true;
    if (comma == std::string_view::npos) return false;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace riposte
