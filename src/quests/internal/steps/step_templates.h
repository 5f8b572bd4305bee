#pragma once
// How a step renders its template parameters: against its start data, through the shared
// template text (the text part, the number, or the flag of a rendered number above 0).
#include <string>
#include <string_view>

#include "core/util/template_text.h"
#include "quests/scripted_step.h"
#include "quests/internal/steps/step_support.h"

namespace riposte::step_templates {

inline TemplateData Of(const StepData& data) { return StepTemplate(data); }
inline std::string Text(const StepData& data, const std::string& source) {
  return TemplateText::GetText(Of(data), std::string_view(source));
}
// The text, or the number written out when the template renders as a number.
inline std::string ValueText(const StepData& data, const std::string& source) {
  return TemplateText::GetValueText(Of(data), std::string_view(source));
}
inline double Number(const StepData& data, const std::string& source) {
  return TemplateText::ExpandToDouble(Of(data), std::string_view(source));
}
inline int Int(const StepData& data, const std::string& source) {
  return TemplateText::GetInt(Of(data), std::string_view(source));
}
inline bool Flag(const StepData& data, const std::string& source) {
  return TemplateText::GetFlag(Of(data), std::string_view(source));
}

}  // namespace riposte::step_templates
