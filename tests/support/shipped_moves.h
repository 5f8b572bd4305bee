#pragma once
// Loads the built-in fight definitions with their frames files from a fights folder, as the
// start-up does, and unloads them again; and the whole fight world of the built-in data.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "content/content_hosts.h"
#include "data/game_constants.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"

namespace riposte::testing {

inline bool LoadShippedMoves(const std::filesystem::path& fights) {
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = [fights](const std::string& path) -> std::shared_ptr<const StoredFrames> {
    std::ifstream in(fights / std::filesystem::path(path).filename(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return nullptr;
    return std::make_shared<const StoredFrames>(FramesReader::Parse(bytes));
  }; });
  pugi::xml_document definitions;
  if (!definitions.load_file((fights / "fight_definitions.xml").c_str())) return false;
  FightStatics::ReloadFrom(definitions);
  return true;
}

// The engine's resources at the data set, the persistent and cache folders below a test's own
// folder, the built-in moves and the game constants: what a fight over the shipped data needs.
inline bool StartShippedFightWorld(const std::filesystem::path& assets, const std::filesystem::path& temp) {
  engine::Resources::SetRoot(assets.string());
  std::filesystem::create_directories(temp / "persistent");
  std::filesystem::create_directories(temp / "cache");
  FilePaths::InitForTests((temp / "persistent").string(), (temp / "cache").string());
  if (!LoadShippedMoves(assets / "data" / "fights")) return false;
  GameConstants::ResetForTests();
  GameConstants::Load();
  return true;
}

inline void UnloadShippedMoves() {
  FightStatics::Clear();
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = nullptr; });
}

// A test over the shipped fight world with the first fight's set-up read (`fightData`).
class ShippedFirstFightTest : public engine::testing::EngineTest {
 protected:
  static std::filesystem::path Assets() { return SourceRoot() / "assets"; }
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(StartShippedFightWorld(Assets(), tempDir()));
    ASSERT_TRUE(fightData.load_file((Assets() / "data" / "fights" / "first_fight.xml").c_str()));
  }
  void TearDown() override {
    GameConstants::ResetForTests();
    UnloadShippedMoves();
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }
  pugi::xml_document fightData;
};

}  // namespace riposte::testing
