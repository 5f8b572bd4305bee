#include "core/util/template_text.h"

#include <cmath>
#include <limits>

#include "core/util/name_map.h"
#include "device/build_config.h"

namespace riposte {
namespace {

struct Shared {
  TemplateText::ContextFactory factory;
  std::unique_ptr<TemplateContextBase> context;
  TextBuilder builder;
  std::string trace;
};

Shared& TemplateTextState() {
  static Shared shared;
  return shared;
}

}  // namespace

int32_t TruncateToInt32(double value) {
  const double t = std::trunc(value);
  if (!(t >= -2147483648.0 && t <= 2147483647.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

std::unique_ptr<TemplateContextBase> TemplateText::NewContext() {
  if (TemplateTextState().factory) {
    if (auto context = TemplateTextState().factory()) return context;
  }
  return std::make_unique<TemplateContextBase>();
}

TemplateContextBase& TemplateText::SharedContext() {
  Shared& s = TemplateTextState();
  if (!s.context) s.context = NewContext();
  return *s.context;
}

void TemplateText::SetContextFactory(ContextFactory factory) {
  TemplateTextState().factory = std::move(factory);
  TemplateTextState().context.reset();
}

void TemplateText::ResetForTests() {
  TemplateTextState() = Shared{};
}

TextBuilder& TemplateText::Expand(TemplateData data, NullableText source) {
  TemplateContextBase& context = SharedContext();
  TextBuilder& builder = TemplateTextState().builder;
  context.SetData(data);
  builder.Clear();
  try {
    TextTemplate::Format(context, source, builder);
  } catch (...) {
    context.SetData({});
    throw;
  }
  context.SetData({});
  return builder;
}

std::string TemplateText::ExpandToText(TemplateData data, NullableText source) {
  return Expand(data, source).text;
}

std::string TemplateText::ExpandToString(TemplateData data, NullableText source) {
  return Expand(data, source).ToString();
}

double TemplateText::ExpandToDouble(TemplateData data, NullableText source) {
  return Expand(data, source).number;
}

float TemplateText::ExpandToFloat(TemplateData data, NullableText source) {
  return static_cast<float>(Expand(data, source).number);
}

int32_t TemplateText::ExpandToInt(TemplateData data, NullableText source) {
  return TruncateToInt32(Expand(data, source).number);
}

int64_t TemplateText::ExpandToLong(TemplateData data, NullableText source) {
  const double t = std::trunc(Expand(data, source).number);
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
    return std::numeric_limits<int64_t>::min();
  }
  return static_cast<int64_t>(t);
}

bool TemplateText::IsPositive(TemplateData data, NullableText source) {
  return ExpandToInt(data, source) > 0;
}

const std::string& TemplateText::GetTraceText() {
  return TemplateTextState().trace;
}

void TemplateText::SetTraceText(std::string text) {
  if (BuildConfig::IsDebugMode()) TemplateTextState().trace = std::move(text);
}

std::string TextUtils::ExpandBraces(std::string_view text, TemplateData data) {
  const size_t first = text.find('{');
  if (first == std::string_view::npos) return std::string(text);
  std::string result(text);
  const size_t last = text.rfind('}');
  if (last == std::string_view::npos) return result;
  TextBuilder builder;
  std::unique_ptr<TemplateContextBase> context = TemplateText::NewContext();
  context->SetData(data);
  for (size_t i = first; i <= last && i < text.size(); ++i) {
    if (text[i] != '{') continue;
    const size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) break;
    const std::string_view inner = text.substr(i + 1, close - i - 1);
    if (!inner.empty()) {
      builder.Clear();
      TextTemplate::Format(*context, inner, builder);
      // The first occurrence of the inner text, wherever it stands.
      const size_t at = result.find(inner);
      if (at != std::string::npos) result.replace(at, inner.size(), builder.ToString());
    }
    i = close;
  }
  return result;
}

}  // namespace riposte
