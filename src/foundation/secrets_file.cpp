/*
 * Reads the secrets file in one bounded read, checks each line against a fixed table of names and
 * publishes the values only after every check has passed. Load gathers them in a map of its own
 * and moves that into the shared map at the end, so a failed load leaves earlier values in force.
 * Loaded, Text and Bytes read the shared map.
 */
#include "foundation/secrets_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/held_secret.h"
#include "foundation/text/hex.h"

namespace riposte {
namespace {

struct SecretName {
  std::string_view name;
  // Counts decoded bytes: 32 asks for 64 digits in the file.
  std::size_t hex_bytes;  // 0 for a text
};

// Every name the file must hold once.
constexpr std::array<SecretName, 15> kNames{{
    {"save_key_constant", 0},
    {"data_key", 32},
    {"data_iv", 16},
    {"archive_key", 32},
    {"archive_iv", 16},
    {"content_record_key", 32},
    {"content_record_iv", 16},
    {"request_secret", 0},
    {"storage_key", 0},
    {"key_salt", 0},
    {"bundle_salt_first", 0},
    {"bundle_salt_second", 0},
    {"bundle_manifest_key", 32},
    {"bundle_manifest_iv", 16},
    {"analytics_salt", 0},
}};

std::map<std::string, HeldSecret, std::less<>>& Values() {
  static std::map<std::string, HeldSecret, std::less<>> values;
  return values;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // '\r' is dropped at the end only, which lets files with CRLF line ends load.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The result points into the constant table, so it stays valid; null means the name is unknown.
const SecretName* Find(std::string_view name) {
  for (const SecretName& entry : kNames) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// True for an empty text too; Load checks the length separately.
bool IsHex(std::string_view text) {
  for (char c : text) {
    if (HexDigitValue(c) < 0) return false;
  }
  return true;
}

}  // namespace

std::string SecretsFile::PathIn(const std::string& assets_dir) {
  return assets_dir + "/" + std::string(kFolder) + "/" + std::string(kFileName);
}

bool SecretsFile::Load(const std::string& path, std::string& error) {
  const std::string where = "the secrets file " + path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = where + " could not be read: " + std::strerror(errno);
    return false;
  }
  std::error_code code;
  // On some platforms a directory opens as a stream without an error, so the kind of file is
  // checked as well.
  if (!std::filesystem::is_regular_file(path, code)) {
    error = where + " is not a file";
    return false;
  }
  // Asks for one byte more than allowed: a longer file fills the buffer and is refused without
  // being read to its end.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Tests bad and not fail, because a file shorter than the buffer sets the fail and end bits in
  // normal use.
  if (in.bad()) {
    error = where + " could not be read";
    return false;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    error = where + " is longer than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  std::map<std::string, HeldSecret, std::less<>> values;
  std::size_t line_number = 0;
  // rest and the views cut from it point into text, which must stay unchanged until the loop ends.
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // A last line without '\n' has end at npos, and substr then takes all that remains.
    const std::string_view line = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    const std::string at = where + ", line " + std::to_string(line_number) + ": ";
    // Splits at the first '=', so a value may itself contain '=': "a = b=c" has the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = at + "no \"name = value\"";
      return false;
    }
    const std::string_view name = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    const SecretName* entry = Find(name);
    if (entry == nullptr) {
      error = at + "unknown name \"" + std::string(name) + "\"";
      return false;
    }
    if (values.contains(name)) {
      error = at + "\"" + std::string(name) + "\" given twice";
      return false;
    }
    if (value.empty()) {
      error = at + "\"" + std::string(name) + "\" has no value";
      return false;
    }
    // Names with hex_bytes 0 take any text that is not empty.
    if (entry->hex_bytes != 0 && (value.size() != entry->hex_bytes * 2 || !IsHex(value))) {
      error = at + "\"" + std::string(name) + "\" is not " + std::to_string(entry->hex_bytes) +
              " bytes of hexadecimal digits";
      return false;
    }
    values.emplace(std::string(name), HeldSecret(value));
  }
  // Unknown and repeated names were refused above, so passing this loop means each name of the
  // table is present exactly once.
  for (const SecretName& entry : kNames) {
    if (!values.contains(entry.name)) {
      error = where + " has no \"" + std::string(entry.name) + "\"";
      return false;
    }
  }
  // The first change to shared state; every failure has returned before it.
  Values() = std::move(values);
  return true;
}

// Load stores nothing less than the full set, so one entry is proof of all.
bool SecretsFile::Loaded() { return !Values().empty(); }

// Gives the caller a plain, deciphered copy; an unknown name gives the same empty text as a file
// not yet loaded.
std::string SecretsFile::Text(std::string_view name) {
  auto it = Values().find(name);
  return it == Values().end() ? std::string() : it->second.Reveal();
}

// Meant for the names with a hex_bytes count, since Load checks the digits of those alone.
std::vector<std::uint8_t> SecretsFile::Bytes(std::string_view name) {
  return FromHex(Text(name));
}

}  // namespace riposte
