/*
 * Keeps numbered on/off switches in one lazily built object and fills them from nested
 * configuration elements. Load works from the outside in: a parent that reads as off ends or skips
 * the reading of what lies below it.
 */
#include "data/internal/step_context.h"

#include <memory>

#include "data/xml_ext.h"
#include "device/build_config.h"

namespace riposte {
namespace {

std::unique_ptr<StepContext>& StepContextSlot() {
  static std::unique_ptr<StepContext> slot;
  return slot;
}

}  // namespace

StepContext& StepContext::Instance() {
  auto& slot = StepContextSlot();
  if (!slot) slot.reset(new StepContext());
  return *slot;
}

void StepContext::ResetForTests() {
  // Destroys the object, so references taken from Instance before this dangle; the next Instance
  // call builds a new one.
  StepContextSlot().reset();
}

StepContext::StepContext() {
  switches_[2] = BuildConfig::IsDebugMode();
}

bool StepContext::FirstAttributeBool(const pugi::xml_node& node) {
  if (!node) return false;
  return XmlUtils::ParseBool(node.first_attribute(), false);
}

void StepContext::Load(const pugi::xml_node& element) {
  using N = StepContextNames;
  Set(1, FirstAttributeBool(element));
  // With switch 1 off, switches 2 to 9 are not touched, so switch 2 keeps the debug-mode value
  // from the constructor.
  if (!Get(1)) return;
  const pugi::xml_node steps = XmlExt::SelectChild(element, N::kStepLogElement);
  Set(2, FirstAttributeBool(steps));
  if (Get(2)) Set(3, FirstAttributeBool(XmlExt::SelectChild(steps, N::kStepDetailElement)));
  Set(4, FirstAttributeBool(XmlExt::SelectChild(element, N::kStepSwitch4Element)));
  Set(8, FirstAttributeBool(XmlExt::SelectChild(element, N::kStepSwitch8Element)));
  Set(9, FirstAttributeBool(XmlExt::SelectChild(element, N::kStepSwitch9Element)));
  const pugi::xml_node stages = XmlExt::SelectChild(element, N::kStageLogElement);
  Set(5, FirstAttributeBool(stages));
  if (Get(5)) {
    Set(6, FirstAttributeBool(XmlExt::SelectChild(stages, N::kStageDetailElement)));
    Set(7, FirstAttributeBool(XmlExt::SelectChild(stages, N::kStageExtraElement)));
  }
}

}  // namespace riposte
