/*
 * Keeps clips and their default volumes by name and passes play, pause, mute and volume calls on
 * to one player per owner. Init makes the host and the voice pool, and a play order that finds no
 * voice is dropped, so it comes before any playing. Loading a folder walks its XML lists and
 * stores a clip and a volume for each usable entry. A play call attaches the shared volume
 * settings to a request and hands it to the player of the owner, made on first need.
 */
#include "device/sound_engine.h"

#include <algorithm>
#include <filesystem>

#include <pugixml.hpp>

#include "device/debug_log.h"
#include "device/file_utils.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"
#include "platform/web/www.h"

namespace riposte {

using engine::Ref;

namespace {

constexpr const char* kLocalFileUrl = "file://{0}";

struct SoundEngineState {
  Ref<SoundEngineHost> host;
  std::map<std::int32_t, std::shared_ptr<SoundPlayer>> players;
  std::set<std::int32_t> registered;
  // Each player is given this same map, so clips added or removed later also reach players that
  // already exist. Change the map in place; a new map would leave those players with the old one.
  std::shared_ptr<SoundClipMap> clips = std::make_shared<SoundClipMap>();
  std::unordered_map<std::string, float> volumes;
  std::shared_ptr<VolumeSettings> settings;
};

SoundEngineState& S() {
  static SoundEngineState state;
  return state;
}

// Never makes a player, so stopping, pausing or asking about an unknown owner leaves nothing
// behind.
std::shared_ptr<SoundPlayer> Find(std::int32_t owner_id) {
  auto it = S().players.find(owner_id);
  return it == S().players.end() ? nullptr : it->second;
}

}  // namespace

void SoundEngine::Init(const std::optional<std::string>& folder, std::int32_t registered_id,
                       const std::vector<std::int32_t>& further_ids) {
  (void)further_ids;
  // Keeps a later call from replacing the host, the registered id and the settings that requests
  // already point to.
  if (S().host) {
    DebugLog::LogWarning("The sound engine is already set up");
    return;
  }
  S().registered = {registered_id};
  auto object = engine::GameObject::Create(kHostName);
  S().host = object->AddComponent<SoundEngineHost>();
  engine::Object::DontDestroyOnLoad(object);
  LoadFolder(folder);
  // The pool puts its object under the host, so the host has to exist by now.
  SoundVoicePool::Init(S().host);
  S().settings = std::make_shared<VolumeSettings>();
}

void SoundEngine::AddClip(const Ref<engine::AudioClip>& clip, const std::string& name,
                          float volume) {
  (*S().clips)[name] = clip;
  S().volumes[name] = volume;
}

// The result speaks for the volume entry alone: a clip stored by a direct LoadClip call has none,
// so it is removed and the result is still false.
bool SoundEngine::RemoveClip(const std::string& name) {
  S().clips->erase(name);
  return S().volumes.erase(name) > 0;
}

// Looks at the name only. A name stored with a null clip counts as present, although
// SoundPlayer::Play then plays nothing.
bool SoundEngine::HasClip(const std::string& name) {
  return S().clips->count(name) > 0;
}

Ref<engine::AudioClip> SoundEngine::GetClip(const std::string& name) {
  auto it = S().clips->find(name);
  return it == S().clips->end() ? nullptr : it->second;
}

// Blocks the caller until the read ends or its time is up. When it fails, a clip stored earlier
// under the name stays.
void SoundEngine::LoadClip(const std::string& name, const std::string& path) {
  if (!FileUtils::Exists(path)) {
    DebugLog::Log("Sound file not found: " + path);
    return;
  }
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).string();
  // When the absolute path can't be worked out, the path is used as it was given.
  engine::WWW www(engine::Format(kLocalFileUrl, ec ? path : absolute));
  // A local read; the time limit only guards against a stuck transfer.
  www.WaitBlocking(kClipLoadSeconds);
  // An unfinished transfer has to be turned into an error here, or its partial data would go on to
  // the decoder.
  std::string error = www.isDone() ? www.error() : "Reading the sound file timed out: " + path;
  Ref<engine::AudioClip> clip;
  if (error.empty()) {
    const std::string file_name = std::filesystem::path(path).stem().string();
    clip = engine::AudioClipData::FromBytes(file_name, www.text());
    // The second way to decode, tried only when the bytes gave no clip.
    if (!clip) clip = www.GetAudioClip(false, false);
  } else {
    www.Dispose();
    DebugLog::LogError(error);
  }
  if (!clip) return;
  (*S().clips)[name] = clip;
}

// Subfolders load first, so for a name used twice the list in the outer folder replaces the entry
// of the inner one. A missing folder is passed over silently, and the error code form of
// is_directory keeps a file system error from throwing.
void SoundEngine::LoadFolder(const std::optional<std::string>& folder) {
  std::error_code ec;
  if (!folder || folder->empty() || !std::filesystem::is_directory(*folder, ec)) return;
  for (const auto& sub : FileUtils::ListDirectories(*folder)) LoadFolder(sub);
  for (const auto& file : FileUtils::ListFilesMatching(*folder, kSoundListPattern)) {
    LoadSoundList(file, *folder);
  }
}

// An unreadable or malformed list is given up as a whole with a warning, while a bad entry costs
// only itself. Files are looked up relative to the folder of the list.
void SoundEngine::LoadSoundList(const std::string& path, const std::string& folder) {
  if (!FileUtils::Exists(path)) return;
  pugi::xml_document doc;
  try {
    const std::string text = FileUtils::ReadAllText(path);
    pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed) {
      DebugLog::LogWarning(engine::Format("Sound list {0} not loaded: {1} at offset {2}", path,
                                          parsed.description(),
                                          static_cast<int64_t>(parsed.offset)));
      return;
    }
  } catch (const std::exception& e) {
    DebugLog::LogWarning(std::string("Sound list not loaded: ") + e.what());
    return;
  }
  for (const pugi::xpath_node& selected : doc.select_nodes(kSoundPath)) {
    const pugi::xml_node sound = selected.node();
    const pugi::xml_attribute name = sound.attribute(kNameAttribute);
    const pugi::xml_attribute file_attribute = sound.attribute(kFileAttribute);
    // An element without its name or file names no sound: it is skipped like an empty file.
    if (!name || !file_attribute) {
      DebugLog::LogWarning("A sound of " + path + " has no name or no file");
      continue;
    }
    std::string file = file_attribute.value();
    // With the folder sfx, the entry ui\tap.ogg becomes sfx/ui/tap.ogg.
    std::replace(file.begin(), file.end(), '\\', '/');
    float volume = 1.0f;
    if (const pugi::xml_attribute v = sound.attribute(kVolumeAttribute)) {
      if (!ParseUtils::TryParseFloat(v.value(), volume)) {
        DebugLog::LogWarning(
            engine::Format("Sound {0}: volume \"{1}\" is not a number", name.value(), v.value()));
        // Set again in case the failed parse wrote to the variable.
        volume = 1.0f;
      }
    }
    if (file.empty()) continue;
    LoadClip(name.value(), folder + "/" + file);
    // Stored even when the clip failed to load; HasClip goes by the clips, so this entry alone
    // makes nothing playable.
    S().volumes[name.value()] = volume;
  }
}

// The registered flag is looked up once, when the player is made.
std::shared_ptr<SoundPlayer> SoundEngine::EnsurePlayer(std::int32_t owner_id) {
  if (auto player = Find(owner_id)) return player;
  auto player = std::make_shared<SoundPlayer>(owner_id, IsRegistered(owner_id), S().clips);
  S().players.emplace(owner_id, player);
  return player;
}

void SoundEngine::PlayOnChannel(std::int32_t owner_id, const std::string& name, bool loop,
                                bool keep_others, float volume, float pitch) {
  // Tested before EnsurePlayer, so that an unknown name doesn't make a player.
  if (!HasClip(name)) return;
  auto player = EnsurePlayer(owner_id);
  // A clip volume of 0.8 and a volume of 0.5 give 0.4. The request clamps the product, so 0.8 x 2
  // becomes 1.
  SoundRequest request(owner_id, name, loop, keep_others, ClipVolume(name) * volume, pitch);
  request.set_settings(S().settings);
  player->Play(request);
}

// The request is taken by value, so attaching the settings leaves the caller's own object alone.
// Its volume is used as it stands, without the default volume of the clip.
void SoundEngine::PlayRequest(SoundRequest request) {
  if (!S().host) {
    DebugLog::LogWarning("The sound engine is not set up; the sound is not played");
    return;
  }
  request.set_settings(S().settings);
  EnsurePlayer(request.ownerId())->Play(request);
}

void SoundEngine::StopOwner(std::int32_t owner_id, bool fade) {
  if (auto player = Find(owner_id)) player->StopAll(fade);
}

void SoundEngine::PauseOwner(bool pause, std::int32_t owner_id) {
  if (auto player = Find(owner_id)) player->SetPaused(pause);
}

void SoundEngine::PauseSound(bool pause, std::int32_t owner_id, const std::string& name) {
  if (auto player = Find(owner_id)) player->SetSoundPaused(pause, name);
}

void SoundEngine::PauseAll(bool pause) {
  // Reaches only the sounds the players hold now; one started afterwards plays.
  for (auto& [id, player] : S().players) player->SetPaused(pause);
}

void SoundEngine::MuteOwner(std::int32_t owner_id) {
  // Makes the player if needed, so that a mute set before the owner's first sound still applies to
  // it.
  EnsurePlayer(owner_id)->Mute();
}

void SoundEngine::UnmuteOwner(std::int32_t owner_id) {
  EnsurePlayer(owner_id)->Unmute();
}

void SoundEngine::SetVolumeOf(std::int32_t owner_id, float volume) {
  // As with muting, the player is made so that the volume is kept for later sounds.
  EnsurePlayer(owner_id)->set_volume(volume);
}

float SoundEngine::GetVolumeOf(std::int32_t owner_id) {
  auto player = Find(owner_id);
  return player ? player->volume() : 1.0f;
}

bool SoundEngine::HasVoices(std::int32_t owner_id) {
  auto player = Find(owner_id);
  return player && player->HasVoices();
}

bool SoundEngine::IsRegistered(std::int32_t owner_id) {
  return S().registered.count(owner_id) > 0;
}

void SoundEngine::EnsureSingleHost(const Ref<engine::Component>& component) {
  if (!component || !S().host) return;
  // The host itself passes this test and survives; only another component loses its object.
  if (static_cast<engine::Component*>(S().host.get()) == component.get()) return;
  engine::Object::Destroy(component->gameObject());
}

Ref<SoundEngineHost> SoundEngine::host() {
  return S().host;
}

std::shared_ptr<VolumeSettings> SoundEngine::settings() {
  return S().settings;
}

std::shared_ptr<SoundPlayer> SoundEngine::PlayerOf(std::int32_t owner_id) {
  return Find(owner_id);
}

float SoundEngine::ClipVolume(const std::string& name) {
  auto it = S().volumes.find(name);
  return it == S().volumes.end() ? 1.0f : it->second;
}

void SoundEngine::ResetForTests() {
  S() = SoundEngineState();
  // The pool keeps its voices in statics of its own, which the new state above doesn't touch.
  SoundVoicePool::ResetForTests();
}

}  // namespace riposte
