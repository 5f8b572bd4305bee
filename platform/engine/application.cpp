/*
 * Answers questions about the running game from EngineSettings::Current() and records its requests
 * to the outside, such as links and page calls, to be read back later. The records, the quit flag
 * and the main thread's id live in one AppState, reached through State(). The two lists share a
 * lock and the thread id has its own, while the quit flag is atomic and needs none. The settings
 * accessors take no lock here.
 */
#include "platform/engine/application.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct AppState {
  std::mutex mutex;
  std::vector<std::string> urls;
  std::vector<Application::ExternalCallRecord> external_calls;
  std::atomic<bool> quit_requested{false};
  std::mutex thread_mutex;
  // Taken from whichever thread first calls State(), which is why the start-up call below matters.
  std::thread::id main_thread = std::this_thread::get_id();
};

AppState& State() {
  static AppState state;
  return state;
}

// Touch the state during static initialisation, so the main thread is the one that ran it.
[[maybe_unused]] const bool kStateReady = (State(), true);

EngineSettings& Settings() {
  return EngineSettings::Current();
}

}  // namespace

std::string Application::persistentDataPath() {
  return Settings().PersistentDataPath();
}
std::string Application::temporaryCachePath() {
  return Settings().TemporaryCachePath();
}
std::string Application::dataPath() {
  return Settings().data_path;
}
std::string Application::streamingAssetsPath() {
  return Settings().StreamingAssetsPath();
}

RuntimePlatform Application::platform() {
  return Settings().platform;
}

bool Application::isMobilePlatform() {
  // Read once, so both tests see the same value. A game run in an editor reports the editor's
  // platform and does not count as mobile.
  auto p = platform();
  return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::Android;
}

bool Application::isConsolePlatform() {
  auto p = platform();
  return p == RuntimePlatform::PS4 || p == RuntimePlatform::XboxOne || p == RuntimePlatform::Switch;
}

bool Application::isEditor() {
  auto p = platform();
  return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor ||
         p == RuntimePlatform::LinuxEditor;
}

bool Application::isPlaying() {
  return Settings().is_playing;
}
void Application::set_isPlaying(bool playing) {
  Settings().is_playing = playing;
}

std::string Application::identifier() {
  return Settings().identifier;
}
std::string Application::version() {
  return Settings().version;
}
std::string Application::productName() {
  return Settings().product_name;
}
std::string Application::companyName() {
  return Settings().company_name;
}
ApplicationInstallMode Application::installMode() {
  return Settings().install_mode;
}
std::string Application::installerName() {
  return Settings().installer_name;
}
SystemLanguage Application::systemLanguage() {
  return Settings().system_language;
}

int Application::targetFrameRate() {
  return Settings().target_frame_rate;
}
void Application::set_targetFrameRate(int fps) {
  Settings().target_frame_rate = fps;
}
bool Application::runInBackground() {
  return Settings().run_in_background;
}
void Application::set_runInBackground(bool run) {
  Settings().run_in_background = run;
}
NetworkReachability Application::internetReachability() {
  return Settings().internet_reachability;
}

void Application::OpenURL(const std::string& url) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Repeats are kept, in the order of the calls.
  s.urls.push_back(url);
}

std::vector<std::string> Application::openedURLs() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // A copy made under the lock, so the caller can walk it while other threads add more.
  return s.urls;
}

void Application::ExternalCall(const std::string& function, std::vector<std::string> arguments) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.external_calls.push_back({function, std::move(arguments)});
}

std::vector<Application::ExternalCallRecord> Application::externalCalls() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.external_calls;
}

void Application::Quit() {
  // Only raises a flag, which stays up until ClearQuitRequest() or ResetForTests(); code after the
  // call still runs.
  State().quit_requested = true;
}
bool Application::quitRequested() {
  return State().quit_requested;
}
void Application::ClearQuitRequest() {
  State().quit_requested = false;
}

Application::LogEvent& Application::logMessageReceived() {
  // Made on first use, so a handler can be added even during static initialisation. The reference
  // lets those who subscribe and those who raise share one event.
  static LogEvent event;
  return event;
}

Application::LogEvent& Application::logMessageReceivedThreaded() {
  static LogEvent event;
  return event;
}

void Application::MarkMainThread() {
  auto& s = State();
  std::lock_guard lock(s.thread_mutex);
  // Takes the calling thread, so the host must call this from the thread that is to count as main.
  s.main_thread = std::this_thread::get_id();
}

bool Application::IsMainThread() {
  auto& s = State();
  std::lock_guard lock(s.thread_mutex);
  return s.main_thread == std::this_thread::get_id();
}

void Application::ResetForTests() {
  auto& s = State();
  {
    // The lock covers just the two lists and is released before the events are cleared. The main
    // thread's id is left as it was.
    std::lock_guard lock(s.mutex);
    s.urls.clear();
    s.external_calls.clear();
  }
  s.quit_requested = false;
  logMessageReceived().Clear();
  logMessageReceivedThreaded().Clear();
}

}  // namespace engine
