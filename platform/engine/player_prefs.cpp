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

PrefsState& State() {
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

void Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out) {
  Json doc = Json::parse(text);
  if (!doc.is_object()) throw std::runtime_error("preferences file is not an object");
  for (const auto& [key, entry] : doc.items()) {
    if (!entry.is_object() || entry.size() != 1) continue;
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
  std::string text = buffer.str();
  if (text.empty()) return;
  try {
    Parse(text, s.values);
  } catch (const std::exception& e) {
    // Keep the unreadable file aside rather than overwrite it on the next save.
    s.values.clear();
    fs::rename(path, path + ".corrupt", ec);
    error =
        "PlayerPrefs: could not read " + path + " (" + e.what() + "); starting with no preferences";
  }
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
  Access() : s_(State()), lock_(s_.mutex) { LoadLocked(s_, error_); }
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

template <class T>
void SetValue(std::string_view key, T value) {
  Access s;
  auto it = s->values.find(key);
  if (it == s->values.end()) {
    s->values.emplace(std::string(key), Value(std::move(value)));
  } else {
    it->second = Value(std::move(value));
  }
  s->dirty = true;
}

template <class T>
std::optional<T> GetValue(std::string_view key) {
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
  SetValue(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view default_value) {
  auto v = GetValue<std::string>(key);
  return v ? *v : std::string(default_value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Access s;
  return s->values.find(key) != s->values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Access s;
  auto it = s->values.find(key);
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
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.override_path = std::move(path);
  s.loaded = false;
}

std::string PlayerPrefs::storageFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return PathOf(s);
}

void PlayerPrefs::ResetForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.override_path.clear();
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
}

}  // namespace engine
