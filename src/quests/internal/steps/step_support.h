#pragma once
// What the step files share: the template data of a step's start data (none for no data) for
// their renders, and the registration of a kind with its class.
#include <memory>

#include "core/util/template_text.h"
#include "quests/scripted_step.h"

namespace riposte {

template <class T>
void RegisterStepKind() {
  ScriptedStep::RegisterKind(T::kKind, [] { return std::make_unique<T>(); });
}

inline TemplateData StepTemplate(const StepData& data) {
  return data ? TemplateData::Of(data.get()) : TemplateData();
}

}  // namespace riposte
