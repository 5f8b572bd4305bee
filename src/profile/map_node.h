#pragma once
// A point of the progression map: its type code (also the fight kind of its fights), texts and
// images, the player's saved state of the point and its fights. Fights are built lazily from the
// node's element the first time they are asked for, by index or by id, and kept ordered by index.
// The game state's group loader constructs nodes by type code, then gives each its group, its
// element and its saved state and calls OnLoaded. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"
#include "fight/setup/fight_setup.h"

namespace riposte {

class EntryGroup;
class EntryState;
class MapNode;

// What a node asks of the game state: the fight reader, the list of live fights, the fight
// contexts and the saved result records. The default reads a bare set-up (id and kind), keeps
// its own list of live fights and books nothing; the game state installs its own.
class MapNodeHost {
 public:
  virtual ~MapNodeHost() = default;
  // A new set-up filled from a fight element with the node's kind and defaults.
  virtual FightSetupPtr ReadFight(pugi::xml_node element, const MapNode& node);
  virtual void RegisterFight(const FightSetupPtr& fight);
  virtual void UnregisterFight(const FightSetupPtr& fight);
  virtual const std::vector<FightSetupPtr>& LiveFights() const { return live_; }
  // The current fight of one of the two fight contexts: kept when its node unloads its fights.
  virtual bool IsInUse(const FightSetup& fight) const {
    (void)fight;
    return false;
  }
  // Books a finished fight in its saved record: wins or losses, the player's level, the link.
  virtual void BookResult(FightSetup& fight, bool won) { (void)fight, (void)won; }
  // Sets the two win counters of the fight's record to 0 (nothing without a record).
  virtual void ResetWinCounters(FightSetup& fight) { (void)fight; }
  // The fight's own update of its record with a value (the game time after a kind-7 win).
  virtual void UpdateRecord(FightSetup& fight, int64_t value) { (void)fight, (void)value; }
  // Asks the current profile for a deferred save.
  virtual void RequestSave() {}
  // The type code of a type name (0 for an absent or unknown name).
  virtual int32_t TypeCode(std::string_view typeName) const;
  // The game state's creation flag: 0 while a fight is built from its element, else 1.
  int32_t GetCreationFlag() const { return creation_flag_; }
  void SetCreationFlag(int32_t value) { creation_flag_ = value; }

  static MapNodeHost& Current();
  // Null restores the default.
  static void Install(std::shared_ptr<MapNodeHost> host);

 private:
  std::vector<FightSetupPtr> live_;
  int32_t creation_flag_ = 1;
};

class MapNode : public SetupOwner {
 public:
  // Texts in the loader's order: type name, id, icon, image, status alias, the two inherited
  // values, position, caption, description, the two fight text defaults, the two extra texts.
  MapNode(std::string typeName, std::string id, std::string iconName, std::string imageName,
          std::string statusAlias, uint16_t inheritedValue1, uint16_t inheritedValue2, float x, float y,
          std::string captionAlias, std::string descriptionAlias, std::string fightTextDefault,
          std::string fightTextDefault2, std::string extraText, std::string extraText2);
  ~MapNode() override = default;
  MapNode(const MapNode&) = delete;
  MapNode& operator=(const MapNode&) = delete;

  // --- plain accessors ---
  const std::string& GetId() const { return id_; }
  int32_t GetType() const { return type_; }
  void SetTypeFromName(std::string_view typeName);
  EntryGroup* GetGroup() const { return group_; }
  // The group is not owned (it owns its nodes); its id makes the node's key.
  void SetGroup(EntryGroup* group, std::string groupId);
  const std::string& GetGroupId() const { return groupId_; }
  const std::shared_ptr<EntryState>& GetProgress() const { return progress_; }
  void SetProgress(std::shared_ptr<EntryState> progress) { progress_ = std::move(progress); }
  void ClearProgress() { progress_.reset(); }
  std::pair<float, float> GetPosition() const { return {x_, y_}; }
  const std::string& GetCaptionAlias() const { return captionAlias_; }
  const std::string& GetDescriptionAlias() const { return descriptionAlias_; }
  const std::string& GetIconName() const { return iconName_; }
  const std::string& GetImageName() const { return imageName_; }
  const std::string& GetStatusAlias() const { return statusAlias_; }
  const std::string& GetFightTextDefault() const { return fightTextDefault_; }
  const std::string& GetFightTextDefault2() const { return fightTextDefault2_; }
  const std::string& GetExtraText() const { return extraText_; }
  const std::string& GetExtraText2() const { return extraText2_; }
  const std::vector<FightSetupPtr>& GetLoadedFights() const { return fights_; }
  uint16_t GetInheritedValue1() const { return inheritedValue1_; }
  uint16_t GetInheritedValue2() const { return inheritedValue2_; }
  uint16_t GetFightCount() const { return fightCount_; }
  const std::vector<std::string>& GetFightIds() const { return fightIds_; }
  const DefSource& GetElementHolder() const { return source_; }
  bool IsUnlocked() const { return unlocked_; }
  void SetUnlocked(bool on) { unlocked_ = on; }
  bool AllFightsBuilt() const { return allFightsBuilt_; }

  // --- derived values ---
  // The saved state's locked and marked flags; false without a saved state.
  bool IsProgressFirstFlag() const;
  bool IsProgressSecondFlag() const;
  // group id|node id: screens and scripted steps address the node by it.
  std::string GetKey() const;
  std::string GetIconPath1() const;
  std::string GetIconPath2() const;
  std::string GetIconPath3() const;
  std::string GetIconPath4() const;
  std::string GetIconPath5() const;
  std::string GetIconPath6() const;

  // --- overridable ---
  virtual FightSetupPtr FindFightById(const std::string& fightId);
  virtual FightSetupPtr FindFirstOpenFight();
  // None at or beyond the fight count (and for a negative index).
  virtual FightSetupPtr GetFight(int32_t index);
  // 1 when every fight is done, 3 when every fight is locked, else 2.
  virtual int32_t GetState();
  virtual void ApplyToFightResults(int64_t value);
  virtual void OnFightFinished(FightSetup& fight, bool won);
  virtual void ResetPreviousFightResult();
  virtual void OpenAllFights();
  virtual void LoadAllFights();
  virtual void AddFight(const FightSetupPtr& fight, int32_t index);
  virtual void OnLoaded() {}
  virtual FightSetupPtr CreateFightAt(int32_t index);
  virtual FightSetupPtr CreateFightFromElement(pugi::xml_node element, int32_t index);
  virtual int32_t CountFightsInState(int32_t state) const;

  // --- others ---
  // All fights, built first.
  const std::vector<FightSetupPtr>& GetFights();
  FightSetupPtr FindLoadedFight(const std::string& fightId) const;
  // Reads the ids of the fight elements and keeps the element for the lazy reads.
  void SetElement(pugi::xml_node element);
  // Drops the built fights, except those a fight context still uses (they stay registered).
  void UnloadFights();
  void SetAllFightsState(int32_t state);
  // Every fight open again, its record's win counters cleared.
  void ResetAllFights();
  bool HasFightInState1() const;
  void ReportUnsupported() const;

 protected:
  // The registered fights of this node by index (the first of each), added again after an
  // unload. Only an unload that kept a fight in use leaves any, so only then is the registry
  // walked: a start-up that loads every node reads each node's fights once.
  std::map<int32_t, FightSetupPtr> PooledFights() const;
  bool HasLoadedIndex(int32_t index) const;
  std::vector<pugi::xml_node> FightElements() const;

 private:
  std::shared_ptr<EntryState> progress_;
  std::string id_;
  int32_t type_ = 0;
  EntryGroup* group_ = nullptr;
  std::string groupId_;
  float x_ = 0.0f, y_ = 0.0f;
  std::string captionAlias_;
  std::string descriptionAlias_;
  std::string iconName_;
  std::string imageName_;
  std::string statusAlias_;
  std::string fightTextDefault_;
  std::string fightTextDefault2_;
  std::string extraText_;
  std::string extraText2_;
  std::vector<std::string> fightIds_;
  std::vector<FightSetupPtr> fights_;
  DefSource source_;
  bool unlocked_ = false;
  bool allFightsBuilt_ = false;
  uint16_t builtCount_ = 0;
  // Fights an unload left registered because they were in use.
  size_t keptOnUnload_ = 0;
  uint16_t inheritedValue1_ = 0;
  uint16_t inheritedValue2_ = 0;
  uint16_t fightCount_ = 0;

 public:
  // the names the screens and the game state use: the fights built so far leave the live list
  // (those in use stay registered) and the node's list is emptied; a built fight by its id
  void ReleaseSetups() { UnloadFights(); }
  FightSetupPtr FindLoadedChild(const std::string& name) const { return FindLoadedFight(name); }
};

// The typed entry of the definitions is the map node.
using ItemEntry = MapNode;
using MapNodePtr = std::shared_ptr<MapNode>;

// Nodes of types 10, 11 and 20 (and, through the sequential node, 9): fight series. The node's
// stages are its fights; it draws the stages' opponents from its templates and the stages' items
// from its item list with the shared generator, from two seeds kept in its saved state, so that
// the same draw comes back after a restart until a new attempt asks for another. Each attempt
// sets every stage back to pending.
class ModifierMapNode : public MapNode {
 public:
  using MapNode::MapNode;
  static constexpr int32_t kSecondSeedOffset = 123;

  // Builds every stage.
  void OnLoaded() override;
  // The series' item list (the items child) and opponent templates (the opponents child's
  // template elements, read through the game state).
  void LoadTemplates(pugi::xml_node element);
  // New seeds unless both are kept, then a draw of items and opponents handed to every stage.
  void Generate();
  // The shared generator reseeded from the clock; that value and value + 123 become the seeds.
  void Reseed();
  // One attempt more; a new draw when a draw was made before; every stage pending; a save.
  // Nothing without a saved state.
  void NextAttempt();
  // 0 without a saved state.
  int32_t GetAttempt() const;
  void ResetStages() { SetAllFightsState(2); }
  // A stage with its own record is passed once its count reaches (attempt + 1) x threshold.
  void UpdateStageState(FightSetup& stage) const;
  // The stage's pending opponents and items replaced by its share of the draw.
  void ApplyToStage(FightSetup& stage) const;
  // Types 9, 10, 11 and 20: the second mark; 9 and 10 also draw and set the re-draw mark.
  void RefreshType();

  void LoadAllFights() override;
  void AddFight(const FightSetupPtr& fight, int32_t index) override;

  const std::vector<FightModifierPtr>& GetItems() const { return items_; }
  const std::vector<LoadoutPtr>& GetTemplates() const { return templates_; }
  const std::vector<std::vector<FightModifierPtr>>& GetStageItems() const { return stageItems_; }
  const std::vector<std::vector<LoadoutPtr>>& GetStageOpponents() const { return stageOpponents_; }
  bool IsAssigned() const { return assigned_; }
  // Whether the node has anything to draw (items or opponent templates).
  bool HasDraw() const { return !items_.empty() || !templates_.empty(); }
  std::vector<FightModifierPtr>& GetModifiers() { return items_; }
  std::vector<LoadoutPtr>& GetFighterRecords() { return templates_; }

 private:
  void DrawItems();
  void DrawOpponents();

  std::vector<FightModifierPtr> items_;
  std::vector<std::vector<FightModifierPtr>> stageItems_;
  std::vector<LoadoutPtr> templates_;
  std::vector<std::vector<LoadoutPtr>> stageOpponents_;
  bool assigned_ = false;
};
using FightSeriesEntry = ModifierMapNode;

namespace map_node_names {
inline constexpr const char* kFightElement = "setup";
inline constexpr const char* kIdAttribute = "id";
inline constexpr const char* kDefaultIcon = "node";
inline constexpr const char* kKeySeparator = "|";
// A series' item list and its opponent templates.
inline constexpr const char* kSeriesItems = "items";
inline constexpr const char* kSeriesOpponents = "opponents";
inline constexpr const char* kSeriesTemplate = "template";
}  // namespace map_node_names

}  // namespace riposte
