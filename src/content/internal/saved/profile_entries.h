#pragma once
// Small records of the player's save tree and of the quest-stage runtime. Element-bound records
// read their fields when constructed and write every change straight back to their element.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "content/internal/saved/stage_snapshot.h"
#include "core/util/stage_variables.h"

namespace riposte {

class AchievementEntry {
 public:
  explicit AchievementEntry(pugi::xml_node element);
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name);
  bool IsDone() const { return done_; }
  void SetDone(bool done);

 private:
  pugi::xml_node element_;
  std::string name_;
  bool done_ = false;
};

// A named value of the profile: 0 stored in the save tree, 1 kept in memory, 2 handed to the
// script runtime.
struct ProfileValue {
  std::string value;
  std::string name;
  pugi::xml_node element;
  int mode = 0;
  ProfileValue(std::string name, std::string value, int mode);
  explicit ProfileValue(pugi::xml_node element);
};

using ContextRecord = StageVariables;

// One running quest stage in the save tree, with its saved step state.
class RunningStageRecord {
 public:
  explicit RunningStageRecord(pugi::xml_node element);
  const std::string& GetId() const { return id_; }
  const std::string& GetStageFile() const { return stageFile_; }
  const std::string& GetDataText() const { return dataText_; }
  int GetCounter() const { return counter_; }
  pugi::xml_node GetElement() const { return element_; }
  // Writes the short name (folder part removed) and keeps it.
  void SetStageFile(const std::string& text);
  StageSnapshot* GetStepState() const { return state_.get(); }
  int GetStepFirst() const { return state_ ? state_->GetRootNumberA() : 0; }
  int GetStepSecond() const { return state_ ? state_->GetRootNumberB() : 0; }
  void SaveStepState(const StageVariables& variables, int first, int second);
  void ClearStepState();

 private:
  pugi::xml_node element_;
  std::string id_;
  std::string stageFile_;
  std::string dataText_;
  int counter_ = 0;
  std::unique_ptr<StageSnapshot> state_;
};

}  // namespace riposte
