#include "core/system/debug_dialog.h"

#include <utility>

namespace riposte {
namespace {

DebugDialog::Opener& InstalledOpener() {
  static auto* opener = new DebugDialog::Opener();
  return *opener;
}

}  // namespace

void DebugDialog::SetOpener(Opener opener) { InstalledOpener() = std::move(opener); }

bool DebugDialog::ShowAssert(bool failed, const std::string& title, const std::string& text) {
  if (!failed && !SelfTest::ShowAllDialogs) return false;
  // A copy: the opener may install another while it runs.
  Opener opener = InstalledOpener();
  if (!opener) return false;
  opener(title, text);
  return true;
}

}  // namespace riposte
