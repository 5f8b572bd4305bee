#pragma once
// The raid bosses of the content the server serves: the raid entries of the online groups table
// (`online_groups.xml`) as the raid model's boss and place lines, so that the bosses a client
// picks are the ones the server knows, from one source. Read here with the server's own reader,
// never the game's, so a fault of the game's loader is not mirrored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/server_script.h"

namespace riposte::game_server {

struct ContentBosses {
  std::vector<RaidLine> lines;  // each boss, then its places by last place
  std::optional<std::string> error;  // names the table and the value; no line is kept then
};

class ContentBossReader {
 public:
  static constexpr std::string_view kTableName = "online_groups.xml";
  static constexpr std::size_t kMaxTableBytes = 1024 * 1024;
  static constexpr std::size_t kMaxBosses = 64;
  static constexpr std::size_t kMaxPlacesPerBoss = 32;

  // The table's text. Every value goes through the script's own bounds.
  static ContentBosses Read(std::string_view text);
  // The table of a content folder; a folder without one has no bosses and no error.
  static ContentBosses ReadFolder(const std::string& folder);
};

}  // namespace riposte::game_server
