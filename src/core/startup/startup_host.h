#pragma once
// What the start-up pipeline and the loader screen use of the folders above core: the persistent
// singletons and bound objects of the upper layers, the scripts, the profile load, going online,
// the content download, the support manager, the intro video, the overlay and the reset of the
// upper static state. The owners install their implementation at start-up. The defaults stand
// for a game without them: nothing is created, no script starts a stage, the profile load
// completes at once, and the fatal error and damaged-file message are native dialogs.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace riposte {

class NativeDialog;

// The three texts of the fatal start-up error and of the damaged-file message.
struct FatalTexts {
  std::string title;
  std::string text;
  std::string button;
};

// The localisation aliases of the fatal dialog's three texts.
struct FatalTextAliases {
  static constexpr const char* kTitle = "fatal_error_title";
  static constexpr const char* kText = "fatal_error_text";
  static constexpr const char* kButton = "fatal_error_button";
  // The message of saved progress kept and used though its signature failed.
  static constexpr const char* kKeptTitle = "kept_progress_title";
  static constexpr const char* kKeptText = "kept_progress_text";
};

// The support manager as the loader's waiting routine sees it.
class StartupSupport {
 public:
  virtual ~StartupSupport() = default;
  // First, second and third wait limits, in seconds.
  virtual std::array<float, 3> WaitLimits() const = 0;
  virtual void TrySend(const std::string& tag) = 0;
  virtual void SetStatus(bool visible, bool enabled) = 0;
};

class StartupHost {
 public:
  virtual ~StartupHost() = default;

  // The persistent singletons of the upper layers, in the order the first task creates them.
  virtual void InitDownloadedContent() {}
  virtual void RegisterDeveloperCommands() {}
  virtual void InitSocialSignIn() {}
  virtual void CreatePlatformServices() {}
  virtual void ResetDataFolder(bool migrate) { (void)migrate; }

  // Reads the language settings and activates the default language (not stored); the saved
  // settings announce the start language later.
  virtual void InitLanguage() {}

  // The bound objects of the staged initialisation (5, 7, 11) and the store set-up (6).
  virtual void InitGameData() {}
  virtual void SetUpStore() {}
  virtual void InitShopLists() {}
  virtual void InitThirdObject() {}

  // Scripts: true when the trigger started a stage.
  virtual bool FireTrigger(int kind) {
    (void)kind;
    return false;
  }
  virtual void RunPendingScripts() {}
  virtual void CancelStages() {}

  // The content-download records of the platform key.
  virtual void SetUpContentDownload(std::uint32_t platformKey) { (void)platformKey; }

  // The profile service's completion event and the profile load. Without a profile service the
  // load completes at once.
  virtual void SubscribeProfileReady(std::function<void()> handler) { profileReady_ = std::move(handler); }
  virtual void UnsubscribeProfileReady() { profileReady_ = nullptr; }
  virtual void StartProfileLoad(int argument) {
    (void)argument;
    if (auto handler = profileReady_) handler();
  }
  // Once the profile has loaded: the start-up's attempt to go online.
  virtual void TryGoOnline() {}

  // The once-per-process wait for the profile's data-pack detection (before the pipeline steps).
  virtual void DetectDataPacks() {}

  // The game data object's start-up flag for the intro video, and the video controller.
  virtual bool IntroVideoWanted() { return false; }
  // False when no controller could play it (the task then finishes at once).
  virtual bool PlayIntroVideo(const std::string& path, std::function<void()> onFinished) {
    (void)path;
    (void)onFinished;
    return false;
  }
  virtual void DestroyVideoController() {}
  virtual bool VideoControllerExists() { return false; }
  virtual bool VideoPlaying() { return false; }

  // The loader's status line of a step: the language's text of the alias once a language is
  // loaded (the first steps come before it); the built-in English otherwise.
  virtual std::string LoaderStatusText(const std::string& alias, const std::string& english) {
    (void)alias;
    return english;
  }
  // Texts looked up by the three fixed keys when a language is loaded; built-in otherwise.
  virtual FatalTexts FatalErrorTexts();
  // The message of saved progress whose signature failed and that is used all the same.
  virtual FatalTexts KeptFilesTexts();
  // Logs the message and shows the fatal dialog, whose button calls `onClosed`.
  virtual void ShowFatalError(const std::string& message, std::function<void()> onClosed);
  // The damaged-file message box; closing it calls `onClosed`.
  virtual void ShowDamagedFilesMessage(const FatalTexts& texts, std::function<void()> onClosed);
  // A fatal problem of the start-up (a failure, damaged data) for the problem report. A saved
  // file that could not be read is not damage and never comes here. Default: nothing; the
  // dialog's close ends the game.
  virtual void ReportProblem(const std::string& message) { (void)message; }

  // The game data object's current background key.
  virtual std::string BackgroundKey() { return {}; }
  // The loader's background pictures: the image made on each picture object, and the sprite of
  // prefix + path shown in it (false without one). Default: a plain image and the resource of
  // that name.
  virtual engine::Ref<engine::Image> AddLoaderImage(engine::GameObject& object);
  virtual bool ShowLoaderImage(engine::Image& image, const std::string& prefix, const std::string& path);
  // The support manager, made when missing; null when there is none.
  virtual StartupSupport* SupportManager() { return nullptr; }
  virtual bool ReportSwitch() { return false; }
  // The persistent overlay and the scene transition controller exist.
  virtual bool OverlayExists() { return false; }
  virtual bool TransitionControllerExists() { return false; }

  // The start-up finished without damaged files; the game's first screen may follow.
  virtual void StartupFinished() {}

  // The static resets of the upper layers (game data, analytics context, settings reader's
  // instance, low-memory mode, local file storage), in that order.
  virtual void ResetUpperStatics() {}

  // The last dialog the defaults showed (tests answer it).
  static std::shared_ptr<NativeDialog> ShownDialog();

  static std::shared_ptr<StartupHost> Current();
  // Null restores the defaults.
  static void Install(std::shared_ptr<StartupHost> host);

 private:
  std::function<void()> profileReady_;
};

}  // namespace riposte
