#pragma once
// The move records of the fight definitions store: moves with their AI data, groups by name,
// ordering entries and fight handlers, filled by the fight definitions loader.
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "content/fight/move_events.h"
#include "content/fight/move_order_entry.h"
#include "content/fight/trigger_entry.h"
#include "core/base/points.h"
#include "data/move_lookup.h"
#include "fight/moves/move_parts.h"

namespace riposte {

// A move's AI data: seven lists and three optional sub-records.
struct MoveComponents {
  std::vector<std::shared_ptr<TriggerEntry>> triggers;
  MoveComponent::List nodesA;
  MoveComponent::List nodesB;
  std::vector<std::shared_ptr<AttackInterval>> intervals;
  std::vector<std::shared_ptr<MoveEvent>> events;
  MoveComponent::List nested;
  std::vector<MoveSegment> segments;
  MoveLabel marker;
  MovePose binding;
  MoveFacingRule extra;
};
using MoveAiData = MoveComponents;

// The frames of a frames file; the fight controller defines them.
class MoveFrames {
 public:
  virtual ~MoveFrames() = default;
};

class MoveData : public MoveAiTarget {
 public:
  using FrameLoader = std::function<std::shared_ptr<const MoveFrames>(const std::string& path)>;

  MoveData() = default;

  // The frames file of the move, loaded once per distinct name; the name must be a plain file
  // name in the frames folder, else an error and no frames. Empty: nothing.
  void LoadFrames();
  // Appends the seven lists; takes each sub-record the move lacks.
  void MergeComponents(MoveComponents&& data);
  // Sets the move length into the intervals and completes them.
  void FinishLoad();
  int Length() const;

  static void SetFrameLoader(FrameLoader loader);
  static void ClearFrameCache();

  int parameter = 0;
  std::string framesName;
  int hold = 0;
  int firstFrame = 0;
  int lastFrame = 0;
  int orderKey = 0;
  bool hitFlag = false;
  int kind = 0;
  int kindExtra = 0;
  bool enabled = false;
  float rate = 1.0f;
  bool numbering = false;
  bool flag2 = false;
  bool startFlag = false;
  bool flag3 = false;
  bool flag4 = false;
  bool flag5 = false;
  std::string pairFirst, pairSecond;
  bool pairEmpty = true;
  int mode = 0;
  std::vector<std::string> tags;
  std::vector<std::string> aliases;
  std::vector<int> listValues;
  int orderingValue = 0;
  std::weak_ptr<MoveData> followUp;
  Point3 motionFirst;
  Point3 motionSecond;
  bool motionKeep = false;
  float timedValue = 0.0f;
  BodyAnchor timedAnchor;
  bool hasTimedAnchor = false;
  MoveComponents components;
  std::shared_ptr<const MoveFrames> frames;

  // name matching of the AI and the rule filters
  bool AnswersTo(std::string_view name) const override;
};

class MoveGroup {
 public:
  MoveGroup(std::string name, bool has_name) : name_(std::move(name)), has_name_(has_name) {}
  explicit MoveGroup(const std::shared_ptr<MoveData>& move);
  void AddMove(const std::shared_ptr<MoveData>& move);
  const std::string& Name() const { return name_; }
  bool HasName() const { return has_name_; }
  const std::vector<std::shared_ptr<MoveData>>& Moves() const { return moves_; }
  bool IsNamed(std::string_view name) const { return has_name_ && name_ == name; }

 private:
  std::string name_;
  bool has_name_ = true;
  std::vector<std::shared_ptr<MoveData>> moves_;
};

struct FightHandlerData {
  std::vector<std::shared_ptr<TriggerEntry>> triggers;
  MoveComponent::List nodesA;
  MoveComponent::List nodesB;
  std::vector<std::shared_ptr<MoveEvent>> events;
};

class FightHandlerDef {
 public:
  virtual ~FightHandlerDef() = default;
  void SetData(FightHandlerData data) { data_ = std::move(data); }
  virtual void AfterLoad() {}
  const FightHandlerData& Data() const { return data_; }
  std::string name;

 private:
  FightHandlerData data_;
};

// The fight definitions store.
class FightStatics {
 public:
  static std::vector<std::shared_ptr<MoveData>>& Moves();
  static std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>>& Groups();
  static std::map<std::string, std::shared_ptr<MoveData>, std::less<>>& MovesByName();
  static std::vector<MoveOrderEntry>& Hints();
  static std::vector<std::shared_ptr<FightHandlerDef>>& Definitions();

  // Reads the document into the store (after emptying it) and builds the name index; the
  // configuration error of an invalid document goes to the caller.
  static void Reload();
  // Reads from a document already in memory (tests, tools).
  static void ReloadFrom(const pugi::xml_document& document);
  static void Clear();
  static std::shared_ptr<MoveData> FindMove(std::string_view name);
  // Makes Reload the configuration loader's fight definitions entry, run by the staged
  // start-up.
  static void Install();
};

}  // namespace riposte
