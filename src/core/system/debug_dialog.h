#pragma once
// The developer's dialog of checks and assertions. ShowAssert opens the value dialog with a title
// and a text when the check failed, or always while SelfTest::ShowAllDialogs is on. The dialog
// belongs to the interface above core, which installs the way to open it; without one nothing
// opens. Main thread.
#include <functional>
#include <string>

namespace riposte {

// The self-test suite's switches: while Suppressed is on, timed self-test runs do nothing; with
// ShowAllDialogs on, every assertion shows its dialog, not only failed ones.
class SelfTest {
 public:
  static inline bool Suppressed = true;
  static inline bool ShowAllDialogs = false;
};

class DebugDialog {
 public:
  using Opener = std::function<void(const std::string& title, const std::string& text)>;
  static void SetOpener(Opener opener);

  // Whether the dialog was asked to open.
  static bool ShowAssert(bool failed, const std::string& title, const std::string& text);
  // The checks' helper: shows when the condition holds (a "show" condition, e.g. errors > 0).
  static bool Assert(bool condition, const std::string& title, const std::string& text) {
    return ShowAssert(condition, title, text);
  }
};

}  // namespace riposte
