#pragma once
// The base of every scripted step and the step factory. A step is loaded once from its element,
// given its stage, then started and finished as often as its chain runs it. Key 0 (started)
// carries the Data held before the start, key 1 (completed) the current Data. Main thread.
//
// The factory maps an element name to a kind number through the shared names table
// (quests/step_names.h) and a kind number to a constructor that the step catalogue registers
// (RegisterKind). An unregistered kind, like an unknown name, gives a plain step, which logs
// an error and finishes at once when started.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/stage_variables.h"
#include "generic/event_map.h"
#include "platform/engine/object.h"

namespace pugi {
class xml_node;
}

namespace engine {
class Button;
class GameObject;
}

namespace riposte {

class QuestStage;
class StepChain;

using StepData = StageVariablesPtr;

class ScriptedStep : public EventMap<StepData> {
 public:
  static constexpr int kStarted = 0;
  static constexpr int kCompleted = 1;
  // The two inputLock words (LockMode 1 and 2).
  static constexpr const char* kLockWord = "lock";
  static constexpr const char* kLockWithIndicatorWord = "lockIndicator";

  using Constructor = std::function<std::unique_ptr<ScriptedStep>()>;
  using CompletionCallback = EventMap<StepData>::Callback;

  ScriptedStep() = default;
  ~ScriptedStep() override;

  int Index = 0;
  std::string StepName;
  std::string StageName;
  std::string StageData;
  int StageScreen = 0;
  StepData Data;
  std::string SoundName;

  virtual void Load(const pugi::xml_node& element);
  virtual void Start(StepData data);
  virtual void Reset() {}
  virtual void Unused() {}
  virtual void FinishStage();
  virtual void LoadChildren(const pugi::xml_node& element, StepChain& chain,
                            CompletionCallback onCompleted);
  virtual void LoadNestedChain(const pugi::xml_node& element, StepChain& chain,
                               CompletionCallback onCompleted);
  virtual void SetStage(QuestStage* stage) { stage_ = stage; }
  // The steps nested inside this one, or null.
  virtual const std::vector<ScriptedStep*>* GetNestedSteps() const { return nullptr; }

  void Finish();
  void UnlockInput(StepData ignored);
  void PlaySound();

  QuestStage* GetStage() const { return stage_; }
  int GetLockMode() const { return lockMode_; }
  void SetLockMode(int mode) { lockMode_ = mode; }

  // Kind number of an element name (0 with a warning for null or unknown).
  static int GetTypeIndex(const char* elementName);
  // A new step of the kind; a plain step (with an error) for a kind without a constructor.
  static std::unique_ptr<ScriptedStep> CreateByIndex(int kind);
  static std::unique_ptr<ScriptedStep> Create(const char* elementName);
  static int ParseLockMode(const std::string& text);
  // True while the fight HUD exists and the running fight has a fighter.
  static bool IsFightRunning();

  // The catalogue fills the kind table (1 to 118); a second registration replaces the first.
  static void RegisterKind(int kind, Constructor constructor);
  static void UnregisterKind(int kind);
  static bool IsKindRegistered(int kind);
  // The built-in kinds of this folder (7, 17, 64, 65, 71 and the theme files' kinds); idempotent.
  static void RegisterBuiltInKinds();

 protected:
  // False for the plain base object: its Start logs an error and finishes.
  virtual bool IsKindObject() const { return false; }

 private:
  QuestStage* stage_ = nullptr;
  int lockMode_ = 0;
};

using ScriptedStepPtr = std::unique_ptr<ScriptedStep>;

// The raid screen's boss panel as the steps see it: its action button and its two action
// events.
class RaidBossPanelView {
 public:
  virtual ~RaidBossPanelView() = default;
  virtual engine::Ref<engine::Button> ActionButton() = 0;
  // Calls back on either event until removed; answers a handle for the removal.
  virtual int AddActionHandler(std::function<void()> handler) = 0;
  virtual void RemoveActionHandler(int handle) = 0;
};

// The inventory screen's upgrade as the upgrade tutorial sees it.
class UpgradeTutorialView {
 public:
  virtual ~UpgradeTutorialView() = default;
  virtual engine::Ref<engine::Button> UpgradeButton() = 0;
  virtual engine::Ref<engine::GameObject> ItemPanel() = 0;
  // Upgrades the item the screen shows: checks the cost, applies the upgrade, then takes the
  // cost. False, with nothing paid, without an item, when the cost is not covered or when the
  // upgrade fails.
  virtual bool UpgradeShownItem() = 0;
  // After an upgrade: the hub's second panel (unless locked) and the screen's panels refresh.
  virtual void RefreshAfterUpgrade() = 0;
};

// What steps ask of the layers above and beside them; the default does nothing and answers as
// for no fight. Installed by the start-up, faked in tests.
class StepHooks {
 public:
  virtual ~StepHooks() = default;
  virtual void SetInputLock(bool locked, bool indicator, int delayMs);
  virtual void PlaySound(const std::string& name, bool loop, float volume, float pitch);
  virtual bool IsFightRunning() { return false; }
  // Finishes the loaded stage of the name; false when none is found.
  virtual bool FinishStage(const std::string& name);
  // Shows the card over the screen; onClosed runs once when the card is closed or goes away.
  // Without a card view (nothing installed) it logs one line and calls back at once, so a
  // step that waits for the card never waits for good.
  virtual void ShowCard(std::function<void()> onClosed);
  // Checks the shop offer of the id, then refreshes the current screen's panels and the hub.
  // Without a shop (nothing installed) it logs one line.
  virtual void CheckShopOffer(const std::string& offerId);
  // The current screen shows its panels again; nothing without a screen.
  virtual void RefreshScreenPanels() {}
  // The boss panel of the raid screen; null while there is no raid screen.
  virtual std::shared_ptr<RaidBossPanelView> RaidBossPanel() { return nullptr; }
  // The inventory screen's upgrade; null while there is no inventory screen.
  virtual std::shared_ptr<UpgradeTutorialView> UpgradeTutorial() { return nullptr; }

  static StepHooks& Current();
  // Null restores the default.
  static void Install(std::shared_ptr<StepHooks> hooks);
};

}  // namespace riposte
