// What the condition fuzz target's template functions read of the device, the engine and core,
// answered without them (the functions' game source is a plain one, as the replay test installs).
#include "core/util/template_text.h"
#include "device/build_config.h"
#include "platform/engine/time.h"
#include "ui/templates/template_context.h"

namespace riposte {

int32_t BuildConfig::BuildKind() { return 0; }

namespace {
std::string& Trace() {
  static std::string trace;
  return trace;
}
}  // namespace

void TemplateText::SetTraceText(std::string text) { Trace() = std::move(text); }
const std::string& TemplateText::GetTraceText() { return Trace(); }
void TemplateText::SetContextFactory(ContextFactory factory) { (void)factory; }

TemplateGameSource* TemplateContext::GameSource() {
  static TemplateGameSource source;
  return &source;
}

}  // namespace riposte

namespace engine {
int Time::frameCount() { return 0; }
}  // namespace engine
