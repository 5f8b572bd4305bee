/*
 * Both fakes turn calls into short texts that a test compares as a list, with any number or name
 * the test needs joined on. The start-up fake also holds the profile-ready handler and can run it
 * inside the load call, which lets a whole start run through without a real profile. Error
 * messages and loader pictures are recorded and then passed on to the base class. The screen fake
 * keeps overlay and offer calls in lists apart from `calls`, so order across those lists is not
 * recorded.
 */
#pragma once
// Recording fakes of the game core's two hosts: what the pipeline and the screen manager asked
// of the layers above core, with switches for what those layers answer. Header-only: test
// programs that include it link the game core.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/screen_host.h"
#include "core/startup/startup_host.h"

namespace riposte::testing {

class RecordingStartupHost : public StartupHost {
 public:
  std::vector<std::string> calls;
  std::set<int> stageTriggers;  // triggers that start a stage
  // When false, the load stays open until the test calls `profileReady` itself.
  bool completeProfileAtOnce = true;
  std::function<void()> profileReady;

  void InitDownloadedContent() override { calls.push_back("content"); }
  void RegisterDeveloperCommands() override { calls.push_back("commands"); }
  void InitSocialSignIn() override { calls.push_back("sign-in"); }
  void CreatePlatformServices() override { calls.push_back("platform"); }
  // "folder+" stands for a reset with migration, "folder" for one without.
  void ResetDataFolder(bool migrate) override { calls.push_back(migrate ? "folder+" : "folder"); }
  void InitLanguage() override { calls.push_back("language"); }
  void InitGameData() override { calls.push_back("game data"); }
  void SetUpStore() override { calls.push_back("store"); }
  void InitShopLists() override { calls.push_back("shop lists"); }
  void InitThirdObject() override { calls.push_back("third"); }
  bool FireTrigger(int kind) override {
    calls.push_back("trigger " + std::to_string(kind));
    // The trigger is recorded whether or not it starts a stage. With {4} in the set, kind 4
    // answers true and kind 5 false, and both appear in `calls`.
    return stageTriggers.contains(kind);
  }
  void RunPendingScripts() override { calls.push_back("scripts"); }
  void CancelStages() override { calls.push_back("cancel stages"); }
  // One handler is held at a time: a second subscription replaces the first, and neither
  // subscribing nor unsubscribing shows in `calls`.
  void SubscribeProfileReady(std::function<void()> handler) override { profileReady = std::move(handler); }
  void UnsubscribeProfileReady() override { profileReady = nullptr; }
  void StartProfileLoad(int argument) override {
    calls.push_back("profile load " + std::to_string(argument));
    if (completeProfileAtOnce && profileReady) {
      // A copy is run because the handler may unsubscribe, which empties `profileReady`; calling
      // the member directly would destroy the function while it runs.
      auto handler = profileReady;
      handler();
    }
  }
  void TryGoOnline() override { calls.push_back("online"); }
  void ShowFatalError(const std::string& message, std::function<void()> onClosed) override {
    calls.push_back("fatal");
    fatalMessage = message;
    // The text is kept before the default runs, so a test can read it even from inside whatever
    // the default sets off.
    StartupHost::ShowFatalError(message, std::move(onClosed));
  }
  void ShowDamagedFilesMessage(const FatalTexts& texts, std::function<void()> onClosed) override {
    calls.push_back("damaged message");
    StartupHost::ShowDamagedFilesMessage(texts, std::move(onClosed));
  }
  void ReportProblem(const std::string& message) override {
    // `calls` gets only the fixed phrase, which shows the order; the text itself goes to
    // `reportedProblems`.
    calls.push_back("report problem");
    reportedProblems.push_back(message);
  }
  std::vector<std::string> reportedProblems;
  void ResetUpperStatics() override { calls.push_back("upper reset"); }
  // Counted apart from `calls`, so a test can check that the start finished exactly once.
  void StartupFinished() override { ++finished; }
  int finished = 0;
  std::string BackgroundKey() override { return backgroundKey; }
  // The loader's pictures go through the default, recorded as prefix + path.
  bool ShowLoaderImage(engine::Image& image, const std::string& prefix, const std::string& path) override {
    // Prefix and path are joined with no separator, and the entry is made whatever the default
    // then answers.
    loaderImages.push_back(prefix + path);
    return StartupHost::ShowLoaderImage(image, prefix, path);
  }
  std::vector<std::string> loaderImages;

  std::string fatalMessage;
  std::string backgroundKey;

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

class RecordingScreenHost : public ScreenHost {
 public:
  std::vector<std::pair<bool, bool>> overlay;      // (shown, variant)
  std::vector<std::string> offerWall;              // "request 3", "show 3 false"
  std::vector<std::string> calls;
  std::set<int> stageTriggers;
  bool transitionController = false;
  bool transitionLoading = false;
  std::optional<std::string> profileRecord;

  bool FireTrigger(int kind) override {
    calls.push_back("trigger " + std::to_string(kind));
    return stageTriggers.contains(kind);
  }
  void RunPendingScripts() override { calls.push_back("scripts"); }
  void SetUiSceneName(const std::string& name) override { calls.push_back("ui scene " + name); }
  void CloseWindowsUntilPinned() override { calls.push_back("close windows"); }
  bool HasTransitionController() override { return transitionController; }
  bool IsTransitionLoading() override { return transitionLoading; }
  void StartTransition(int next) override { calls.push_back("transition " + std::to_string(next)); }
  void RequestOfferPlacement(int kind) override { offerWall.push_back("request " + std::to_string(kind)); }
  void ShowOfferPlacement(int kind, bool blocking) override {
    // Kind 3 leaves "show 3 blocking" when blocking and plain "show 3" otherwise.
    offerWall.push_back("show " + std::to_string(kind) + (blocking ? " blocking" : ""));
  }
  void SetOverlay(bool shown, bool variant) override { overlay.emplace_back(shown, variant); }
  std::optional<std::string> ProfileRecordText() override { return profileRecord; }
  void ShowRaidLobbyPage(int page) override { calls.push_back("lobby page " + std::to_string(page)); }
};

}  // namespace riposte::testing
