#pragma once
// The template data of a step's start data (none for no data), for the steps' renders.
#include "core/util/template_text.h"
#include "quests/scripted_step.h"

namespace riposte {

inline TemplateData StepTemplate(const StepData& data) {
  return data ? TemplateData::Of(data.get()) : TemplateData();
}

}  // namespace riposte
