#pragma once
// The game's keys, read once at start-up from the secrets file beside the base configuration
// (assets/data/secrets.txt): the save signature's constant key part, the data and archive
// cipher keys, the request secret, the storage key and the salt. The built-in secret blocks
// take their defaults from here, so the file is loaded before the first of them is read.
// Values are held enciphered (HeldSecret) and never logged, nor are they part of any error.
//
// The file: one "name = value" a line, "#" starts a comment line, blank lines are skipped;
// every name of the table once, no other name; key and IV values are hexadecimal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class SecretsFile {
 public:
  static constexpr std::string_view kFileName = "secrets.txt";
  // Beside the base configuration document in the data folder.
  static constexpr std::string_view kFolder = "data";
  static constexpr std::size_t kMaxBytes = 8 * 1024;

  // assets_dir/data/secrets.txt.
  static std::string PathIn(const std::string& assets_dir);
  // Reads and checks the whole file; on any fault nothing changes and error is one line naming
  // the file and the fault (never a value).
  static bool Load(const std::string& path, std::string& error);
  static bool Loaded();
  // The value of a name of the table; empty before Load.
  static std::string Text(std::string_view name);
  static std::vector<std::uint8_t> Bytes(std::string_view name);
};

}  // namespace riposte
