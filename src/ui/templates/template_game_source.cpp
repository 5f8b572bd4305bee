#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"

namespace riposte {

// Apart from the context's reader, so that a program compiling the reader alone (the stage
// conditions' fuzz target) gives its own source.
TemplateGameSource* TemplateContext::GameSource() {
  return UiHosts::Current().templateGame.get();
}

}  // namespace riposte
