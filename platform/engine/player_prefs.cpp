#include "platform/engine/player_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/unicode.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

struct PrefsState {
  std::mutex mutex;
  std::string override_path;
  bool loaded = false;
  std::string loaded_path;
  bool dirty = false;
  std::map<std::string, Value, std::less<>> values;
};

PrefsState& PlayerPrefsState() {
  static PrefsState state;
  return state;
}

std::string PathOf(const PrefsState& s) {
  return s.override_path.empty() ? EngineSettings::Current().PrefsFile() : s.override_path;
}

// File form: {"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "x"}}.
// Non-finite floats are written as the texts "NaN", "Infinity", "-Infinity".
std::optional<float> FloatFromJson(const Json& j) {
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) {
    const auto& t = j.get_ref<const std::string&>();
    if (t == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (t == "Infinity") return std::numeric_limits<float>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

Json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);  // float to double is exact, and the writer round-trips doubles
}

void ReadEntry(const std::string& key, const Json& entry,
               std::map<std::string, Value, std::less<>>& out) {
  if (!entry.is_object() || entry.size() != 1) return;
  auto first = entry.begin();
  const std::string& type = first.key();
  const Json& value = first.value();
  if (type == "int" && value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out[key] = static_cast<int>(v);
    }
  } else if (type == "float") {
    if (auto f = FloatFromJson(value)) out[key] = *f;
  } else if (type == "string" && value.is_string()) {
    out[key] = value.get<std::string>();
  }
}

void Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out) {
  Json doc = Json::parse(text);
  if (!doc.is_object()) throw std::runtime_error("preferences file is not an object");
  for (const auto& [key, entry] : doc.items()) ReadEntry(key, entry, out);
}

// The file holds one entry per line: from a damaged file, every line that still reads as an
// entry is kept.
void Salvage(const std::string& text, std::map<std::string, Value, std::less<>>& out) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = unicode::Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == ',') line.remove_suffix(1);
    if (line.empty() || line.front() != '"') continue;
    Json doc = Json::parse("{" + std::string(line) + "}", nullptr, false);
    if (!doc.is_object()) continue;
    for (const auto& [key, entry] : doc.items()) ReadEntry(key, entry, out);
  }
}

// Errors are logged after the lock is released: a log handler may itself use the preferences.
void LoadLocked(PrefsState& s, std::string& error) {
  std::string path = PathOf(s);
  if (s.loaded && s.loaded_path == path) return;
  s.values.clear();
  s.dirty = false;
  s.loaded = true;
  s.loaded_path = path;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;  // no file yet: no preferences
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in && !in.eof()) {
    error = "PlayerPrefs: could not read " + path;
    return;
  }
  const std::string raw = buffer.str();
  if (raw.empty()) return;
  // Invalid UTF-8 reads as SetString would have stored it (U+FFFD), so one bad byte costs
  // that character, not the file.
  const std::string text =
      unicode::FromUtf8({reinterpret_cast<const uint8_t*>(raw.data()), raw.size()});
  std::string problem;
  try {
    Parse(text, s.values);
    if (text != raw) problem = "invalid UTF-8 replaced";
  } catch (const std::exception& e) {
    s.values.clear();
    Salvage(text, s.values);
    problem = e.what();
  }
  if (problem.empty()) return;
  // The old bytes stay aside for a repair; what could be read is written back on the next save.
  // Numbered: an earlier set-aside is never replaced.
  const std::string aside = SetAsideFile(path);
  s.dirty = true;
  error = "PlayerPrefs: " + path + " was damaged (" + problem + "); kept " +
          std::to_string(s.values.size()) + " entries, the old file is " +
          (aside.empty() ? "where it was (it could not be set aside)" : aside);
}

void SaveLocked(PrefsState& s, std::string& error) {
  if (!s.dirty) return;
  // One key per line, keys in order, so the file reads and diffs well.
  std::string text = "{";
  const char* separator = "\n";
  for (const auto& [key, value] : s.values) {
    Json entry;
    if (auto* i = std::get_if<int>(&value)) {
      entry = {{"int", *i}};
    } else if (auto* f = std::get_if<float>(&value)) {
      entry = {{"float", FloatToJson(*f)}};
    } else {
      entry = {{"string", std::get<std::string>(value)}};
    }
    text += separator;
    text += "  ";
    text += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    text += ": ";
    text += entry.dump(-1, ' ', false, Json::error_handler_t::replace);
    separator = ",\n";
  }
  text += "\n}\n";

  const std::string& path = s.loaded_path;
  std::string reason;
  if (!WriteFileAtomic(path, text, &reason)) {
    error = "PlayerPrefs: could not write " + path + " (" + reason + ")";
    return;
  }
  s.dirty = false;
}

// The state, locked and loaded for one operation.
class Access {
 public:
  Access() : s_(PlayerPrefsState()), lock_(s_.mutex) { LoadLocked(s_, error_); }
  ~Access() {
    lock_.unlock();
    if (!error_.empty()) Debug::LogError(error_);
  }
  PrefsState* operator->() { return &s_; }
  PrefsState& state() { return s_; }
  std::string& error() { return error_; }

 private:
  PrefsState& s_;
  std::unique_lock<std::mutex> lock_;
  std::string error_;
};

// Text as it reads back after a restart: invalid UTF-8 becomes U+FFFD (the file is UTF-8).
std::string Sound(std::string_view text) {
  return unicode::FromUtf8({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

template <class T>
void SetValue(std::string_view raw_key, T value) {
  const std::string key = Sound(raw_key);
  Access s;
  auto it = s->values.find(key);
  if (it == s->values.end()) {
    s->values.emplace(key, Value(std::move(value)));
  } else {
    it->second = Value(std::move(value));
  }
  s->dirty = true;
}

template <class T>
std::optional<T> GetValue(std::string_view raw_key) {
  const std::string key = Sound(raw_key);
  Access s;
  auto it = s->values.find(key);
  if (it == s->values.end()) return std::nullopt;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  SetValue(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int default_value) {
  return GetValue<int>(key).value_or(default_value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  SetValue(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float default_value) {
  return GetValue<float>(key).value_or(default_value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  // Stored as it will read back after a restart: invalid UTF-8 becomes U+FFFD now.
  SetValue(key, Sound(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view default_value) {
  auto v = GetValue<std::string>(key);
  return v ? *v : std::string(default_value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  const std::string sound = Sound(key);
  Access s;
  return s->values.find(sound) != s->values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  const std::string sound = Sound(key);
  Access s;
  auto it = s->values.find(sound);
  if (it == s->values.end()) return;
  s->values.erase(it);
  s->dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Access s;
  if (s->values.empty()) return;
  s->values.clear();
  s->dirty = true;
}

void PlayerPrefs::Save() {
  Access s;
  SaveLocked(s.state(), s.error());
}

void PlayerPrefs::Flush() {
  Save();
}

void PlayerPrefs::SetStorageFile(std::string path) {
  auto& s = PlayerPrefsState();
  std::lock_guard lock(s.mutex);
  s.override_path = std::move(path);
  s.loaded = false;
}

std::string PlayerPrefs::storageFile() {
  auto& s = PlayerPrefsState();
  std::lock_guard lock(s.mutex);
  return PathOf(s);
}

void PlayerPrefs::ResetForTests() {
  auto& s = PlayerPrefsState();
  std::lock_guard lock(s.mutex);
  s.override_path.clear();
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
}

}  // namespace engine
