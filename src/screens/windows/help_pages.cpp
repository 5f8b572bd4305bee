/*
 * Routes the help buttons to the support service's FAQs when available, otherwise to an
 * unavailable notice.
 */
#include "screens/windows/help_pages.h"

#include "services/support.h"
#include "ui/windows/unavailable_notice.h"

namespace riposte {

void ShowHelpPages() {
  if (Support::IsAvailable()) {
    Support::ShowFaqs();
    return;
  }
  UnavailableNotice::Show(UnavailableNotice::kHelpUnavailable, "Help: this platform has no help pages");
}

}  // namespace riposte
