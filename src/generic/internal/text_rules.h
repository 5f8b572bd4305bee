#pragma once
// Tests of a short text a player types (length bounds, not blank, only allowed characters),
// and a table of such tests run against one text. Lengths count characters (code points).
// The two character sets are settings (generic_names.h), replaceable for a build or a test.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte {

class TextRules {
 public:
  using Rule = std::function<bool(std::string_view)>;
  // Each test with the message to show when it refuses the text; CheckAll reads only the tests.
  using RuleTable = std::vector<std::pair<Rule, std::string>>;

  // Some character is not a space (other white space counts as not a space).
  static bool HasNonSpace(std::string_view text);
  static bool LongerThan2(std::string_view text);
  static bool AtMost10(std::string_view text);
  // Every character occurs in the set; true for the empty text.
  static bool OnlyCharsetA(std::string_view text);
  static bool OnlyCharsetB(std::string_view text);
  // Every test accepts the text, in table order, stopping at the first refusal; true for an
  // empty table. A test's exception reaches the caller.
  static bool CheckAll(std::string_view text, const RuleTable& rules);

  static const std::string& CharsetA();
  static const std::string& CharsetB();
  static void SetCharsets(std::string a, std::string b);
  static void ResetForTests();
};

}  // namespace riposte
