#include "platform/engine/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/engine_settings.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/world.h"

namespace engine {

namespace fs = std::filesystem;
using detail::World;

namespace {

constexpr std::array<std::string_view, 11> kTextSuffixes = {
    "", ".txt", ".xml", ".json", ".bytes", ".yaml", ".yml", ".csv", ".html", ".htm", ".fnt"};
constexpr std::array<std::string_view, 2> kImageSuffixes = {".image.json", ".png"};
constexpr std::array<std::string_view, 2> kAudioSuffixes = {".audio.json", ".wav"};
constexpr std::array<std::string_view, 3> kFontSuffixes = {".font.json", ".ttf", ".otf"};
constexpr std::array<std::string_view, 2> kVideoSuffixes = {".video.json", ".mp4"};

struct Entry {
  Ref<TextAsset> text;
  Ref<Texture2D> texture;
  std::vector<Ref<Sprite>> sprites;
  Ref<AudioClip> audio;
  Ref<Font> font;
  Ref<VideoClip> video;
};

struct ResourceState {
  std::string root;  // empty: the default
  std::map<std::string, Entry, std::less<>> cache;
  std::vector<std::pair<std::string, Ref<Object>>> registered;  // registration order
  std::vector<std::shared_ptr<AsyncOperation>> unloads;
};

ResourceState& State() {
  static ResourceState* state = new ResourceState;
  return *state;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "/a//b/" -> "a/b"
std::string Normalize(std::string_view path) {
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '/';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

std::string DefaultRoot() {
  const std::string& configured = EngineSettings::Current().data_path;
  std::error_code ec;
  if (!configured.empty() && fs::is_directory(configured, ec)) return configured;
  // platform/engine/resources.cpp -> the repository's assets/
  return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string();
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The directory `rel` names below `base`, matching each part exactly or else ignoring case.
std::optional<fs::path> ResolveDir(const fs::path& base, std::string_view rel) {
  fs::path dir = base;
  size_t start = 0;
  while (start < rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string part(rel.substr(start, end - start));
    start = end + 1;
    std::error_code ec;
    if (fs::is_directory(dir / part, ec)) {
      dir /= part;
      continue;
    }
    const std::string want = Lower(part);
    std::optional<fs::path> match;
    for (fs::directory_iterator it(dir, ec), stop; !ec && it != stop; it.increment(ec)) {
      if (it->is_directory(ec) && Lower(it->path().filename().string()) == want) {
        match = it->path();
        break;
      }
    }
    if (!match) return std::nullopt;
    dir = *match;
  }
  return dir;
}

template <size_t N>
std::optional<fs::path> FindFile(std::string_view path,
                                 const std::array<std::string_view, N>& suffixes) {
  if (path.empty()) return std::nullopt;
  const fs::path base(Resources::root());
  for (std::string_view suffix : suffixes) {
    fs::path p = base / (std::string(path) + std::string(suffix));
    if (IsFile(p)) return p;
  }
  // Ignoring case, as the engine's resources do.
  const size_t slash = path.rfind('/');
  std::string_view dir_part = slash == std::string_view::npos ? "" : path.substr(0, slash);
  std::string_view stem = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::optional<fs::path> dir = ResolveDir(base, dir_part);
  if (!dir) return std::nullopt;
  std::map<std::string, fs::path> by_lower_name;
  std::error_code ec;
  for (fs::directory_iterator it(*dir, ec), stop; !ec && it != stop; it.increment(ec)) {
    if (it->is_regular_file(ec)) by_lower_name[Lower(it->path().filename().string())] = it->path();
  }
  for (std::string_view suffix : suffixes) {
    auto it = by_lower_name.find(Lower(std::string(stem) + std::string(suffix)));
    if (it != by_lower_name.end()) return it->second;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && Lower(s.substr(s.size() - suffix.size())) == suffix;
}

// The asset's name: its file name without the suffix that marked its kind.
template <size_t N>
std::string AssetName(const fs::path& file, const std::array<std::string_view, N>& suffixes) {
  std::string name = file.filename().string();
  for (std::string_view suffix : suffixes) {
    if (!suffix.empty() && EndsWith(name, suffix))
      return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

std::optional<nlohmann::json> ReadDescriptor(const fs::path& p) {
  auto text = ReadFile(p);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const std::exception& e) {
    detail::LogError(fmt::format("Resources: bad descriptor {}: {}", p.string(), e.what()));
    return std::nullopt;
  }
}

template <class T>
T Field(const nlohmann::json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  try {
    return it->get<T>();
  } catch (const std::exception&) {
    return fallback;
  }
}

uint32_t BigEndian32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

uint32_t LittleEndian(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  }
  return v;
}

// Objects made here are loaded assets: positive ids, owned by the engine.
template <class T, class... Args>
Ref<T> MakeAsset(Args&&... args) {
  detail::AssetScope scope;
  return Object::New<T>(std::forward<Args>(args)...);
}

void LoadText(std::string_view path, Entry& e) {
  if (e.text) return;
  auto file = FindFile(path, kTextSuffixes);
  if (!file) return;
  auto data = ReadFile(*file);
  if (!data) return;
  e.text = MakeAsset<TextAsset>(std::move(*data), AssetName(*file, kTextSuffixes));
}

void LoadImage(std::string_view path, Entry& e) {
  bool sprites_ok = !e.sprites.empty();
  for (const auto& s : e.sprites) sprites_ok = sprites_ok && s;
  if (e.texture && sprites_ok) return;
  auto file = FindFile(path, kImageSuffixes);
  if (!file) return;
  const std::string name = AssetName(*file, kImageSuffixes);
  int width = 0;
  int height = 0;
  float ppu = 100.0f;
  std::optional<nlohmann::json> desc;
  if (EndsWith(file->string(), ".png")) {
    auto data = ReadFile(*file);
    // Signature, then the IHDR chunk: width and height big-endian at 16 and 20.
    if (!data || data->size() < 24 || data->compare(1, 3, "PNG") != 0) return;
    width = static_cast<int>(BigEndian32(*data, 16));
    height = static_cast<int>(BigEndian32(*data, 20));
  } else {
    desc = ReadDescriptor(*file);
    if (!desc) return;
    width = Field(*desc, "width", 0);
    height = Field(*desc, "height", 0);
    ppu = Field(*desc, "pixelsPerUnit", 100.0f);
  }
  // Sprites keep their texture; a new texture means new sprites too.
  e.texture = MakeAsset<Texture2D>(name, width, height);
  e.sprites.clear();
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (desc && desc->contains("sprites") && (*desc)["sprites"].is_array()) {
    for (const auto& s : (*desc)["sprites"]) {
      const Rect rect(Field(s, "x", 0.0f), Field(s, "y", 0.0f), Field(s, "width", w),
                      Field(s, "height", h));
      const Vector2 pivot(Field(s, "pivotX", 0.5f) * rect.width,
                          Field(s, "pivotY", 0.5f) * rect.height);
      e.sprites.push_back(MakeAsset<Sprite>(Field(s, "name", name), e.texture, rect, pivot, ppu));
    }
  } else {
    e.sprites.push_back(
        MakeAsset<Sprite>(name, e.texture, Rect(0, 0, w, h), Vector2(w * 0.5f, h * 0.5f), ppu));
  }
}

void LoadAudio(std::string_view path, Entry& e) {
  if (e.audio) return;
  auto file = FindFile(path, kAudioSuffixes);
  if (!file) return;
  const std::string name = AssetName(*file, kAudioSuffixes);
  int frequency = 44100;
  int channels = 1;
  int samples = 0;
  if (EndsWith(file->string(), ".wav")) {
    auto data = ReadFile(*file);
    if (!data || data->size() < 12 || data->compare(0, 4, "RIFF") != 0) return;
    int bits = 16;
    size_t at = 12;
    while (at + 8 <= data->size()) {
      const std::string id = data->substr(at, 4);
      const uint32_t size = LittleEndian(*data, at + 4, 4);
      if (id == "fmt " && at + 24 <= data->size()) {
        channels = static_cast<int>(LittleEndian(*data, at + 10, 2));
        frequency = static_cast<int>(LittleEndian(*data, at + 12, 4));
        bits = static_cast<int>(LittleEndian(*data, at + 22, 2));
      } else if (id == "data") {
        const int frame = std::max(1, channels) * std::max(1, bits / 8);
        samples = static_cast<int>(size / static_cast<uint32_t>(frame));
        break;
      }
      at += 8 + size + (size & 1u);
    }
  } else {
    auto desc = ReadDescriptor(*file);
    if (!desc) return;
    frequency = Field(*desc, "frequency", 44100);
    channels = Field(*desc, "channels", 1);
    samples = static_cast<int>(Field(*desc, "length", 0.0) * frequency + 0.5);
  }
  e.audio = MakeAsset<AudioClip>(name, samples, channels, frequency);
}

void LoadFont(std::string_view path, Entry& e) {
  if (e.font) return;
  auto file = FindFile(path, kFontSuffixes);
  if (!file) return;
  int size = 16;
  if (EndsWith(file->string(), ".font.json")) {
    auto desc = ReadDescriptor(*file);
    if (!desc) return;
    size = Field(*desc, "size", 16);
  }
  e.font = MakeAsset<Font>(AssetName(*file, kFontSuffixes), size);
}

void LoadVideo(std::string_view path, Entry& e) {
  if (e.video) return;
  auto file = FindFile(path, kVideoSuffixes);
  if (!file) return;
  double length = 0;
  int width = 0;
  int height = 0;
  double rate = 30.0;
  if (EndsWith(file->string(), ".video.json")) {
    auto desc = ReadDescriptor(*file);
    if (!desc) return;
    length = Field(*desc, "length", 0.0);
    width = Field(*desc, "width", 0);
    height = Field(*desc, "height", 0);
    rate = Field(*desc, "frameRate", 30.0);
  }
  e.video = MakeAsset<VideoClip>(AssetName(*file, kVideoSuffixes), length, width, height, rate);
}

// The asset path and kind a file of the resource folder stands for.
std::pair<std::string, unsigned> Classify(const std::string& rel, unsigned text, unsigned image,
                                          unsigned audio, unsigned font, unsigned video) {
  auto strip = [&](std::string_view suffix) { return rel.substr(0, rel.size() - suffix.size()); };
  for (auto s : kImageSuffixes) {
    if (EndsWith(rel, s)) return std::pair{strip(s), image};
  }
  for (auto s : kAudioSuffixes) {
    if (EndsWith(rel, s)) return std::pair{strip(s), audio};
  }
  for (auto s : kFontSuffixes) {
    if (EndsWith(rel, s)) return std::pair{strip(s), font};
  }
  for (auto s : kVideoSuffixes) {
    if (EndsWith(rel, s)) return std::pair{strip(s), video};
  }
  for (auto s : kTextSuffixes) {
    if (!s.empty() && EndsWith(rel, s)) return std::pair{strip(s), text};
  }
  // Any other file is a text asset under its exact name.
  return std::pair{rel, text};
}

}  // namespace

void Resources::SetRoot(std::string folder) {
  State().root = std::move(folder);
}

std::string Resources::root() {
  const std::string& r = State().root;
  return r.empty() ? DefaultRoot() : r;
}

std::vector<Ref<Object>> Resources::Registered(std::string_view path, bool below) {
  const std::string p = Normalize(path);
  std::vector<Ref<Object>> out;
  for (const auto& [key, obj] : State().registered) {
    if (!obj) continue;
    const bool under =
        below &&
        (p.empty() || (key.size() > p.size() && key.starts_with(p) && key[p.size()] == '/'));
    if (key == p || under) out.push_back(obj);
  }
  return out;
}

std::vector<Ref<Object>> Resources::LoadKinds(std::string_view path, unsigned kinds, bool all) {
  const std::string p = Normalize(path);
  std::vector<Ref<Object>> out;
  if (p.empty()) return out;
  if (kinds & kPrefab) {
    if (auto t = Prefabs::Template(p)) {
      out.emplace_back(t);
      if (!all) return out;
    }
  }
  Entry& e = State().cache[p];
  auto take = [&](const Ref<Object>& obj) {
    if (obj) out.push_back(obj);
    return obj && !all;
  };
  if (kinds & kText) {
    LoadText(p, e);
    if (take(e.text)) return out;
  }
  if (kinds & (kTexture | kSprite)) {
    LoadImage(p, e);
    if ((kinds & kTexture) && take(e.texture)) return out;
    if (kinds & kSprite) {
      for (const auto& s : e.sprites) {
        if (take(s)) return out;
      }
    }
  }
  if (kinds & kAudio) {
    LoadAudio(p, e);
    if (take(e.audio)) return out;
  }
  if (kinds & kFont) {
    LoadFont(p, e);
    if (take(e.font)) return out;
  }
  if (kinds & kVideo) {
    LoadVideo(p, e);
    if (take(e.video)) return out;
  }
  return out;
}

std::vector<Ref<Object>> Resources::LoadFolder(std::string_view path, unsigned kinds) {
  const std::string p = Normalize(path);
  std::vector<Ref<Object>> out;
  if (kinds & kPrefab) {
    // Registered prefabs below the folder, by path.
    std::vector<std::string> paths;
    for (const auto& candidate : Prefabs::RegisteredPaths()) {
      if (p.empty() ||
          (candidate.size() > p.size() && candidate.starts_with(p) && candidate[p.size()] == '/')) {
        paths.push_back(candidate);
      }
    }
    for (const auto& candidate : paths) {
      if (auto t = Prefabs::Template(candidate)) out.emplace_back(t);
    }
  }
  const fs::path base(root());
  std::optional<fs::path> dir = ResolveDir(base, p);
  if (!dir) return out;
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(*dir, ec), stop; !ec && it != stop; it.increment(ec)) {
    if (it->is_regular_file(ec))
      files.push_back(fs::relative(it->path(), base, ec).generic_string());
  }
  std::sort(files.begin(), files.end());
  for (const auto& rel : files) {
    auto [asset, kind] = Classify(rel, kText, kTexture | kSprite, kAudio, kFont, kVideo);
    if (!(kind & kinds)) continue;
    for (auto& obj : LoadKinds(asset, kind & kinds, true)) out.push_back(obj);
  }
  return out;
}

void Resources::Register(std::string path, const Ref<Object>& asset) {
  if (!asset) return;
  State().registered.emplace_back(Normalize(path), asset);
}

void Resources::UnloadAsset(const Ref<Object>& asset) {
  Object* obj = asset.get();
  if (!obj) return;
  if (dynamic_cast<GameObject*>(obj) || dynamic_cast<Component*>(obj)) {
    detail::LogError(
        "UnloadAsset may only be used on individual assets and can not be used on "
        "GameObject's / Components or AssetBundles",
        obj);
    return;
  }
  std::erase_if(State().registered, [obj](const auto& r) { return r.second.get() == obj; });
  World::Get().Bury(obj);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  State().unloads.push_back(op);
  return op;
}

void Resources::ProcessUnloads() {
  auto& state = State();
  if (state.unloads.empty()) return;
  auto ops = std::move(state.unloads);
  state.unloads.clear();
  // Held by nobody but the cache: the object's own token plus the cache's Ref.
  auto unused = [](const auto& ref) { return ref && ref->liveness().use_count() <= 2; };
  auto drop = [&](auto& ref) {
    if (unused(ref)) World::Get().Bury(ref.get());
  };
  for (auto& [path, e] : state.cache) {
    // Sprites first: they hold their texture.
    for (auto& s : e.sprites) drop(s);
    std::erase_if(e.sprites, [](const auto& s) { return !s; });
    drop(e.texture);
    drop(e.text);
    drop(e.audio);
    drop(e.font);
    drop(e.video);
  }
  for (auto& op : ops) op->Complete();
}

void Resources::ResetForTests() {
  auto& state = State();
  state.root.clear();
  state.cache.clear();
  state.registered.clear();
  state.unloads.clear();
}

}  // namespace engine
