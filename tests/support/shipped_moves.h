#pragma once
// Loads the built-in fight definitions with their frames files from a fights folder, as the
// start-up does, and unloads them again.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fight/moves/move_data.h"
#include "fight/moves/move_frames.h"

namespace riposte::testing {

inline bool LoadShippedMoves(const std::filesystem::path& fights) {
  MoveData::SetFrameLoader([fights](const std::string& path) -> std::shared_ptr<const StoredFrames> {
    std::ifstream in(fights / std::filesystem::path(path).filename(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return nullptr;
    return std::make_shared<const StoredFrames>(FramesReader::Parse(bytes));
  });
  pugi::xml_document definitions;
  if (!definitions.load_file((fights / "fight_definitions.xml").c_str())) return false;
  FightStatics::ReloadFrom(definitions);
  return true;
}

inline void UnloadShippedMoves() {
  FightStatics::Clear();
  MoveData::SetFrameLoader(nullptr);
}

}  // namespace riposte::testing
