#pragma once
// A stage condition: an at-sign expression over the stage variables and the stage's record, or
// a group (any / all) of such. Evaluation is by the template text of core; nothing runs as code.
#include <memory>
#include <string>
#include <vector>

#include "content/scripts/stage_variables.h"

namespace pugi {
class xml_node;
}

namespace riposte {

class StageRecord;

class StageCondition {
 public:
  // 0 expression, 1 any, 2 all.
  int Mode = 0;
  std::string Expression;
  std::vector<std::unique_ptr<StageCondition>> Children;

  // Loads an element: `any` and `all` are groups, any other element's `value` attribute, or
  // else its text, is the expression.
  void Load(const pugi::xml_node& node, int depth = 0);
  // The one-text form: the element's text is the expression.
  void LoadText(const std::string& text) { Mode = 0, Expression = text; }
  bool Evaluate(const StageVariables& variables, const StageRecord* record) const;

  // Fills a condition list by the two rules: one text child gives one expression, otherwise
  // one condition per element child.
  static void LoadList(const pugi::xml_node& parent, std::vector<std::unique_ptr<StageCondition>>& out,
                       int depth = 0);
  static constexpr int kMaxDepth = 16;
};

using StageConditionPtr = std::unique_ptr<StageCondition>;

}  // namespace riposte
