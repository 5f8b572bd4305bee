#pragma once
// What the binary AI reader and the game constants attach to a move: its name, the three
// per-kind lists of AI data and the working list that a fight reset empties. The move record
// of the fight definitions (content/) derives from it; moves are found by name through a
// lookup that the definitions store installs.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/pair.h"

namespace riposte {

struct AiGroup;
using AiGroupList = std::vector<std::shared_ptr<AiGroup>>;
// One attached block: the entry's groups (dropped when the data is detached) and its tag.
using AiLink = Pair<std::shared_ptr<const AiGroupList>, std::string>;

class MoveAiTarget {
 public:
  static constexpr int kKindCount = 3;

  MoveAiTarget() = default;
  explicit MoveAiTarget(std::string name) : name_(std::move(name)) {}
  virtual ~MoveAiTarget() = default;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // The list of attached blocks of one kind (0, 1 or 2).
  std::vector<AiLink>& AiList(int kind) { return ai_lists_.at(static_cast<size_t>(kind)); }
  const std::vector<AiLink>& AiList(int kind) const {
    return ai_lists_.at(static_cast<size_t>(kind));
  }

  std::vector<std::shared_ptr<MoveAiTarget>> workingList;
  std::vector<std::shared_ptr<MoveAiTarget>> children;

  // True when this move or one below it carries the name.
  static bool MatchesName(const MoveAiTarget& move, std::string_view name);
  virtual void ResetForFight() {}
  // The move answers to the name: its own name here; moves with aliases accept those too.
  virtual bool AnswersTo(std::string_view name) const { return name_ == name; }

 private:
  std::string name_;
  std::array<std::vector<AiLink>, kKindCount> ai_lists_;
};

// Moves by name and the list of moves reset at fight start. The definitions store installs a
// finder; without one the table filled by AddMove answers.
class MoveLookup {
 public:
  using Finder = std::function<std::shared_ptr<MoveAiTarget>(std::string_view name)>;
  static void SetFinder(Finder finder);

  // The move of that name or null; a miss logs a fixed line, as an error when strict.
  static std::shared_ptr<MoveAiTarget> FindMove(std::string_view name, bool strict);
  // The same without a log.
  static std::shared_ptr<MoveAiTarget> FindMoveByName(std::string_view name);
  static std::vector<std::shared_ptr<MoveAiTarget>>& GetResetList();

  // Adds the move under its name (a later move of the same name replaces it) and to the
  // reset list.
  static void AddMove(std::shared_ptr<MoveAiTarget> move);
  static void Clear();
};

}  // namespace riposte
