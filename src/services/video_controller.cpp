/*
 * Runs a video from request to completion. Play changes the surroundings, chooses a clip or an
 * address as source and asks the player to prepare; OnPrepared then starts picture and sound. The
 * end of the video, an error, a permitted skip, a stall found by the watchdog, a newer Play and
 * the controller's destruction lead to Stop, which restores the surroundings, counts a finished
 * viewing and runs the callbacks. playing_ guards those paths, so an end event arriving after a
 * stop changes nothing.
 */
#include "services/video_controller.h"

#include <utility>

#include "content/saved/settings_store.h"
#include "core/sound/sound_facade.h"
#include "foundation/log.h"
#include "online/lobby/raid_lobby.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "profile/game_data.h"
#include "services/services_hosts.h"
#include "ui/active_view.h"

namespace riposte {
namespace {

engine::Ref<VideoController>& InstanceSlot() {
  static engine::Ref<VideoController> instance;
  return instance;
}

const VideoController::WatchCounts& Counts() {
  return ServicesHosts::Current().watchCounts;
}

// False as well while no hooks are installed; Update then lets any video be skipped and Stop
// counts nothing.
bool HasProfile() { return Counts().hasProfile && Counts().hasProfile(); }

// Only a current screen view is switched; without one nothing happens.
void SetViewCanvasEnabled(bool enabled) {
  engine::Ref<ActiveView> view = ActiveView::Current();
  if (!view) return;
  if (engine::Ref<engine::Canvas> canvas = view->Canvas()) canvas->set_enabled(enabled);
}

// Only an overlay that exists is hidden: one made here, before the interface is up (the intro
// plays first of all), would only be hidden again.
void HideLobby() {
  if (RaidLobby* lobby = RaidLobby::Existing()) lobby->Hide();
}

void ShowLobbyAgain() {
  if (!RaidLobby::ShownOnce()) return;
  if (RaidLobby* lobby = RaidLobby::Existing()) lobby->Show();
}

void BuildController(engine::GameObject& root) {
  engine::Ref<engine::VideoPlayer> player = root.AddComponent<engine::VideoPlayer>();
  player->set_playOnAwake(false);
  engine::Ref<engine::AudioSource> audio = root.AddComponent<engine::AudioSource>();
  engine::Ref<VideoController> controller = root.AddComponent<VideoController>();
  controller->set_player(player);
  controller->set_audio(audio);
}

}  // namespace

engine::Ref<VideoController> VideoController::Instance() { return InstanceSlot(); }

void VideoController::EnsurePrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, kObjectName, BuildController);
}

engine::Ref<VideoController> VideoController::Create() {
  if (engine::Ref<VideoController> current = InstanceSlot()) return current;
  EnsurePrefab();
  engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!prefab) return nullptr;
  // Awake runs inside Instantiate and makes the copy the instance.
  engine::Ref<engine::GameObject> object = engine::Object::Instantiate(prefab);
  if (!object) return nullptr;
  object->set_name(kObjectName);
  return object->GetComponent<VideoController>();
}

// The hooks look up GameData on each call and capture nothing, so they can be installed before a
// profile is loaded.
void VideoController::InstallWatchCounts() {
  WatchCounts counts;
  counts.hasProfile = [] { return static_cast<bool>(GameData::Profile()); };
  counts.has = [](const std::string& name) {
    const auto& settings = GameData::Settings();
    return settings && settings->HasSeen(name);
  };
  counts.increment = [](const std::string& name) {
    if (const auto& settings = GameData::Settings()) settings->MarkSeen(name);
  };
  ServicesHosts::Modify([&counts](ServicesHosts& hosts) { hosts.watchCounts = std::move(counts); });
}

void VideoController::Destroy() {
  if (engine::Ref<VideoController> current = InstanceSlot()) {
    engine::Object::Destroy(current->gameObject().get(), 0.4f);
  }
}

void VideoController::BecomeInstance(VideoController* controller) {
  InstanceSlot() = engine::Ref<VideoController>(controller);
}

void VideoController::Awake() {
  BecomeInstance(this);
  if (!player_) player_ = GetComponent<engine::VideoPlayer>();
  if (!audio_) audio_ = GetComponent<engine::AudioSource>();
  if (!player_) return;
  player_->errorReceived().Add(this, &VideoController::OnError);
  player_->prepareCompleted().Add(this, &VideoController::OnPrepared);
  player_->loopPointReached().Add(this, &VideoController::OnEnded);
  player_->set_isLooping(false);
  RouteAudio();
  player_->set_targetCamera(engine::Camera::main());
}

void VideoController::RouteAudio() {
  player_->set_audioOutputMode(engine::VideoAudioOutputMode::AudioSource);
  player_->set_controlledAudioTrackCount(1);
  player_->EnableAudioTrack(0, true);
  player_->SetTargetAudioSource(0, audio_);
}

void VideoController::Play(const std::string& address, const engine::Ref<engine::VideoClip>& clip,
                           std::function<void()> finished) {
  // A video still playing ends first: its caller hears of it once, and the background it saved
  // is put back before this one saves it (else black would be saved).
  if (playing_) Stop();
  HideLobby();
  if (engine::Ref<engine::Camera> camera = engine::Camera::main()) {
    // A callback run by the Stop above may have started another video. playing_ is then true again
    // and the camera already black, so the colour saved by that inner Play is kept.
    if (!playing_) saved_background_ = camera->backgroundColor();
    camera->set_backgroundColor(engine::Color::black());
  }
  if (finished) finished_.push_back(std::move(finished));
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
  SetViewCanvasEnabled(false);
  SoundFacade::PauseMusic();
  playing_ = true;
  // The changes above are already made, so the failure goes through OnError to Stop, which undoes
  // them and still runs the callback.
  if (!player_) {
    OnError(nullptr, "no video player");
    return;
  }
  if (clip) {
    player_->set_source(engine::VideoSource::VideoClip);
    player_->set_clip(clip);
  } else {
    player_->set_source(engine::VideoSource::Url);
    player_->set_url(address);
    RouteAudio();
  }
  player_->Prepare();
}

// Despite its name this is a full Play without a clip: the background turns black and the music
// pauses at once, not when the player is ready.
void VideoController::Prepare(const std::string& address, std::function<void()> finished) {
  Play(address, nullptr, std::move(finished));
}

void VideoController::OnPrepared(engine::VideoPlayer*) {
  player_->Play();
  if (audio_) audio_->Play();
}

void VideoController::OnEnded(engine::VideoPlayer*) {
  if (playing_) Stop();
}

void VideoController::OnError(engine::VideoPlayer*, const std::string& message) {
  Log::Error(kErrorText + message);
  if (playing_) Stop();
}

// The order matters: the viewing is judged while the player still holds its frame, before it is
// stopped, and OnStopped clears playing_ before the callbacks run. A callback that calls Play
// therefore starts its video without triggering a second Stop for this one. The callbacks get no
// result, so a failed or skipped video looks to them like a finished one.
void VideoController::Stop() {
  if (engine::Ref<engine::Camera> camera = engine::Camera::main()) {
    camera->set_backgroundColor(saved_background_);
  }
  ShowLobbyAgain();
  if (HasProfile() && PlayedToEnd() && Counts().increment) Counts().increment(VideoName());
  if (player_ && player_->isPlaying()) player_->Stop();
  if (audio_) audio_->Stop();
  OnStopped();
  // Taken before the calls: a callback may start the next video with its own callback.
  std::vector<std::function<void()>> finished = std::exchange(finished_, {});
  for (auto& callback : finished) callback();
  Log::Info("Video stopped");
}

void VideoController::OnStopped() {
  playing_ = false;
  SetViewCanvasEnabled(true);
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::SystemSetting);
  SoundFacade::ResumeMusic();
}

bool VideoController::SkipRequested() const {
  return engine::Input::GetKey(27) || engine::Input::GetMouseButtonDown(0) ||
         engine::Input::touchCount() > 0;
}

bool VideoController::PlayedToEnd() const {
  // A video that never opened has no frames and was not watched, though -1 is within five of 0.
  if (!player_ || player_->frameCount() == 0) return false;
  // With 300 frames, frame 295 counts as the end and 294 does not. The cast keeps the subtraction
  // signed, so 3 frames give a threshold of -2.
  return player_->frame() >= static_cast<std::int64_t>(player_->frameCount()) - kEndFrameMargin;
}

// The key under which Stop counts a viewing and Update looks it up; a clip's name takes precedence
// over the address.
std::string VideoController::VideoName() const {
  if (!player_) return {};
  if (engine::Ref<engine::VideoClip> clip = player_->clip()) return clip->name();
  return player_->url();
}

void VideoController::Update() {
  if (!playing_ || !SkipRequested()) return;
  // A first viewing cannot be skipped.
  if (HasProfile() && !(Counts().has && Counts().has(VideoName()))) return;
  Stop();
}

void VideoController::OnApplicationPause(bool paused) {
  if (paused || !playing_) return;
  // One watchdog at a time: a second return starts the count again.
  if (watchdog_) StopCoroutine(watchdog_);
  watchdog_ = StartCoroutine(Watchdog());
}

// Stalls add up over the whole watch, and a moving frame does not reset them. Starting at frame
// 40, samples of 40, 40, 41, 41, 41, 41, 41 are stalls except for the third, so the sixth stall
// falls on the seventh sample and the video stops after about 0.7 s. With fewer than six stalls in
// fifteen samples, about 1.5 s, it goes on.
engine::Routine VideoController::Watchdog() {
  if (!player_) co_return;
  std::int64_t last = player_->frame();
  int stalls = 0;
  for (int sample = 0; sample < kWatchSamples; ++sample) {
    co_yield engine::WaitForSeconds{kWatchSeconds};
    // Stopped meanwhile (its end, a skip): nothing left to watch.
    if (!playing_ || !player_) break;
    const std::int64_t frame = player_->frame();
    if (!player_->isPlaying() || frame == last) {
      if (++stalls == kWatchStalls) {
        // Cleared before OnError, whose Stop runs callbacks that would otherwise find the old
        // watchdog still set.
        watchdog_ = {};
        OnError(player_.get(), kStalledText);
        co_return;
      }
    }
    last = frame;
  }
  watchdog_ = {};
}

void VideoController::OnDestroy() {
  // Stopping first puts camera, music and canvas back and runs the waiting callbacks while the
  // object still exists. This is not a destructor, so the virtual calls in Stop still reach
  // VideoScreenController's versions.
  if (playing_) Stop();
  if (player_) {
    player_->errorReceived().RemoveAll(this);
    player_->prepareCompleted().RemoveAll(this);
    player_->loopPointReached().RemoveAll(this);
  }
  // A newer controller may have taken the slot since, so it is emptied only if it still holds this
  // one.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

void VideoScreenController::Awake() {
  // Replaces the base wake-up: no player events, no audio routing.
  BecomeInstance(this);
  // The player as the screen holds it; its events stay unsubscribed.
  set_player(GetComponent<engine::VideoPlayer>());
  set_audio(GetComponent<engine::AudioSource>());
  camera_ = engine::Camera::main();
  if (!camera_) return;
  hook_ = camera_->gameObject()->AddComponent<VideoCameraHook>();
  hook_->controller = engine::Ref<VideoController>(this);
  camera_->set_backgroundColor(engine::Color::black());
}

void VideoScreenController::OnDestroy() {
  VideoController::OnDestroy();
  // The hook sits on the camera's object, not on this one, so it would outlive the controller if
  // it were not destroyed here.
  if (hook_) engine::Object::Destroy(hook_.get());
}

}  // namespace riposte
