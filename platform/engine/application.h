#pragma once
// Application: folders, platform, identity and run state of the game, from EngineSettings.
//
// Quit() and OpenURL() only record: the host loop reads quitRequested() and ends the run, and
// nothing is ever opened, so tests can observe both without the process leaving.
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/event.h"

namespace engine {

class Application {
 public:
  using LogEvent =
      Event<const std::string& /*condition*/, const std::string& /*stackTrace*/, LogType>;

  static std::string persistentDataPath();
  static std::string temporaryCachePath();
  static std::string dataPath();
  static std::string streamingAssetsPath();

  static RuntimePlatform platform();
  static bool isMobilePlatform();  // iPhone and Android
  static bool isConsolePlatform();
  static bool isEditor();  // the editor platforms
  static bool isPlaying();
  static void set_isPlaying(bool playing);  // host

  static std::string identifier();
  static std::string version();
  static std::string productName();
  static std::string companyName();
  static ApplicationInstallMode installMode();
  static std::string installerName();
  static SystemLanguage systemLanguage();

  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  static bool runInBackground();
  static void set_runInBackground(bool run);
  static NetworkReachability internetReachability();

  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedURLs();

  // A call into the page hosting the game; recorded, never answered.
  struct ExternalCallRecord {
    std::string function;
    std::vector<std::string> arguments;
  };
  static void ExternalCall(const std::string& function, std::vector<std::string> arguments = {});
  static std::vector<ExternalCallRecord> externalCalls();

  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();

  // Raised on the main thread for every log entry made on the main thread (entries of other
  // threads reach the sinks and logMessageReceivedThreaded only), as the engine does.
  static LogEvent& logMessageReceived();
  // Raised on the logging thread for every entry.
  static LogEvent& logMessageReceivedThreaded();

  // The main thread is the one that started the process unless the host says otherwise.
  static void MarkMainThread();
  static bool IsMainThread();

  // Clears the records (URLs, external calls, quit request) and the log events' handlers;
  // settings are EngineSettings'.
  static void ResetForTests();
};

}  // namespace engine
