#pragma once
// The developer's check that a rule found through another rule's run-rules action renders its
// clamped value template against the player: a built-in definition is loaded, its first rule's
// first action names the second rule, and that rule's value must be fifteen times the player's
// level. Built-in data that lacks a piece fails the check. Main thread.
#include <string>
#include <string_view>

#include "core/system/debug_dialog.h"

namespace riposte {

class RuleFormulaSelfTest : public SelfTestBase {
 public:
  std::string Run() override;
  // The same over another built-in text (tests give broken ones).
  static std::string RunOver(std::string_view xml);
  // What the rendering gave last (empty when nothing was rendered).
  static const std::string& LastRendered();
};

}  // namespace riposte
