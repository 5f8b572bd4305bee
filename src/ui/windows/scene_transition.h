#pragma once
// Moves the game from scene to scene behind a loading overlay: loads the target scene
// additively by build index, unloads the others, frees memory on small devices, and hides the
// overlay when the new screen says it is shown. Into the fight screen (5) it runs the longer
// sequence: free unused assets, take the pending fight set-up, load the fight scene, prepare
// the fight, show the intro and versus panels while it loads, create the fight and start it
// once the versus panel has finished. At most one exists; it survives scene loads.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class ResolutionImage;

// What the fight sequence needs of the layers above the interface (fight, rules, the fight
// scene, the panels). Installed at start-up; the default has no fight to enter.
class FightEntryHost {
 public:
  struct Intro {
    int entryCount = 0;
    bool introMode = false;
    bool showVersus = true;
    bool showIntro = true;
    bool alternative = true;
    int opponentCount = 0;
  };
  virtual ~FightEntryHost() = default;
  // The screen manager's pending fight set-up; false (with what it holds instead) without one.
  virtual bool TakeSetup(std::string& heldInstead) {
    heldInstead = "nothing";
    return false;
  }
  // The game rules prepare the fight from the set-up; fills the intro record.
  virtual Intro PrepareFight() { return {}; }
  virtual bool FightSceneExists() { return false; }
  virtual void CreateFight() {}
  virtual void BeginFight() {}
  // Plays the set-up's music (looping) and clears the music-started switch.
  virtual void PlayFightMusic() {}
  // Shows the intro panel under the parent; answers its duration in seconds (< 0: none shown).
  virtual float ShowIntroPanel(engine::RectTransform* parent) {
    (void)parent;
    return -1.0f;
  }
  virtual void CloseIntroPanel() {}
  // Shows the versus panel (the alternative one when asked) for the opponent; false without
  // a panel. The panel calls its two events once each, in order.
  virtual bool ShowVersusPanel(engine::RectTransform* parent, bool alternative, int opponentIndex,
                               std::function<void()> first, std::function<void()> second) {
    (void)parent;
    (void)alternative;
    (void)opponentIndex;
    (void)first;
    (void)second;
    return false;
  }
  virtual void CloseVersusPanel() {}

  static std::shared_ptr<FightEntryHost> Current();
  // Null restores the default.
  static void Install(std::shared_ptr<FightEntryHost> host);
};

class SceneTransition : public engine::MonoBehaviour {
 public:
  static constexpr int kFightScreen = 5;
  static constexpr int kNoScene = 10;
  // A fight scene that is not there after this long ends the sequence (seconds, real time).
  static constexpr float kFightWaitTimeout = 30.0f;

  static engine::Ref<SceneTransition> Current();
  static bool IsRunning();
  static int FromScene();
  static int ToScene();
  static void SetFromScene(int id);
  static void SetToScene(int id);

  void Init();
  void StartTransition();
  void OnScreenShown(int screenId);
  void DestroyOldScenes();
  void Close();
  static void FreeMemoryIfLow();

  // Set by the prefab's builder.
  void SetOverlays(const engine::Ref<engine::GameObject>& first, const engine::Ref<engine::GameObject>& second) {
    first_overlay_ = first;
    second_overlay_ = second;
  }
  void SetArt(const engine::Ref<engine::GameObject>& container, const engine::Ref<ResolutionImage>& a,
              const engine::Ref<ResolutionImage>& b) {
    art_container_ = container;
    art_a_ = a;
    art_b_ = b;
  }
  void SetPanelParent(const engine::Ref<engine::RectTransform>& parent) { panel_parent_ = parent; }
  void SetWideScreenPart(const engine::Ref<engine::Behaviour>& part) { wide_part_ = part; }

  bool screenShown() const { return screen_shown_; }
  bool oldScenesDestroyed() const { return old_scenes_destroyed_; }
  bool introDone() const { return intro_done_; }
  bool versusDone() const { return versus_done_; }
  engine::Ref<engine::GameObject> firstOverlay() const { return first_overlay_; }
  engine::Ref<engine::GameObject> secondOverlay() const { return second_overlay_; }

  // The language suffix of the loading art ("" for an unlisted language).
  static std::string LanguageSuffix(const std::string& languageCode);
  // The current language code is the hosts' (`UiHosts::transitionLanguage`; none by default).

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string DumpState() const override;

  static void ResetForTests();

 private:
  engine::Routine SceneRoutine(int target);
  engine::Routine FightRoutine(int target);
  void ShowVersus(FightEntryHost& host, const FightEntryHost::Intro& intro);
  void SetLoadingArt();
  void Fit();
  // Ends a fight sequence that cannot go on: back to the source scene.
  void AbandonFight(const std::string& why);

  engine::Ref<engine::GameObject> first_overlay_;
  engine::Ref<engine::GameObject> second_overlay_;
  engine::Ref<engine::GameObject> art_container_;
  engine::Ref<ResolutionImage> art_a_;
  engine::Ref<ResolutionImage> art_b_;
  engine::Ref<engine::RectTransform> panel_parent_;
  engine::Ref<engine::Behaviour> wide_part_;
  bool old_scenes_destroyed_ = false;
  bool screen_shown_ = false;
  int versus_index_ = 0;
  bool versus_done_ = true;
  bool intro_done_ = true;
  bool music_pending_ = false;
  bool fit_subscribed_ = false;
};

}  // namespace riposte
