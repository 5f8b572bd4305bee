#pragma once
// The small records a fighter keeps between ticks: its event argument, the queued requests of
// the next update, its arena limits, the indicator message and the move and reaction buckets.
#include <memory>
#include <string>
#include <vector>

#include "base/points.h"

namespace riposte {

class Fighter;
class MoveData;

// The one argument object a fighter passes with its events, reused for every raise.
struct FighterEventArgs {
  Fighter* fighter = nullptr;   // the owner, set when the body is built
  Fighter* opponent = nullptr;  // set whenever the opponent is chosen
  const void* data = nullptr;   // set before each raise (a move, a component, ...)
  std::string label;

  void Clear() {
    fighter = nullptr;
    opponent = nullptr;
    data = nullptr;
  }
};

// A move to play at the next update; empty when move is null.
struct MoveRequest {
  std::shared_ptr<MoveData> move;
  int direction = 0;
  bool relativeStart = false;
  int startFrame = -1;

  void Clear() {
    move = nullptr;
    direction = 0;
    relativeStart = false;
    startFrame = -1;
  }
  bool IsEmpty() const { return move == nullptr; }
};

// A physical reaction to start at the next update; empty when move is null.
struct ReactionRequest {
  std::shared_ptr<MoveData> move;
  std::vector<std::string> names;  // the move's name list
  int useHit = 0;                  // a flag: apply the last hit too

  void Clear() {
    move = nullptr;
    names.clear();
    useHit = 0;
  }
  bool IsEmpty() const { return move == nullptr; }
};

struct ArenaLimits {
  float minX = 0.0f;
  float maxX = 0.0f;
};

// A push-back for the hit effect of the next update.
struct PushBackRequest {
  Point3 position;
  Point3 direction;
  float frameSeconds = 0.0f;
  bool pending = false;
};

// The message of the indicator events.
struct IndicatorInfo {
  int kind = 0;
  float value = 0.0f;
  int param = 0;
  int count = -1;
  int side = -1;  // the sending fighter's side index, set after construction

  IndicatorInfo() = default;
  IndicatorInfo(int kind_, int param_, int count_, float value_)
      : kind(kind_), value(value_), param(param_), count(count_) {}
};

// A rule-driven reaction entry of the loadout: the move it plays.
struct ReactionEntry {
  std::shared_ptr<MoveData> move;
};

// Entries sorted by the fight-event kinds that trigger them. Kinds with a list of their own:
// 1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 14, 15; every other kind reads the `all` list.
template <class Entry>
class TriggerBuckets {
 public:
  using List = std::vector<std::shared_ptr<Entry>>;
  static constexpr int kKinds[] = {1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 14, 15};

  const List& Get(int kind) const { return const_cast<TriggerBuckets*>(this)->Slot(kind); }
  void Clear() {
    all.clear();
    for (List& list : byKind_) list.clear();
  }
  List all;

 protected:
  List& Slot(int kind) {
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
      if (kKinds[i] == kind) return byKind_[i];
    }
    return all;
  }
  // The kind's list gets the entry unless its last entry is that entry already.
  void AddTo(int kind, const std::shared_ptr<Entry>& entry) {
    List& list = Slot(kind);
    if (list.empty() || list.back() != entry) list.push_back(entry);
  }

 private:
  List byKind_[std::size(kKinds)];
};

class MoveBuckets : public TriggerBuckets<MoveData> {
 public:
  void Fill(const List& moves);
  void Clear() {
    TriggerBuckets::Clear();
    conditional.clear();
  }
  List conditional;  // moves whose trigger record has an active extra condition
};

class ReactionBuckets : public TriggerBuckets<ReactionEntry> {
 public:
  void Fill(const List& reactions);
};

}  // namespace riposte
