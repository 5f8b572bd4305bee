#pragma once
// At-sign templates evaluated against a data object, read back as text, number or flag. One
// shared builder and one shared context: main thread, one evaluation at a time, and a caller
// that keeps the returned builder reads it before the next evaluation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "foundation/text/nullable_text.h"
#include "foundation/text/text_template.h"

namespace riposte {

// What a template's entry count writes for a key that finds no entry.
inline constexpr const char* kTemplateNoEntry = "none";

// The data object of one evaluation, not owned: it lives at least as long as the evaluation.
class TemplateData {
 public:
  TemplateData() = default;
  template <class T>
  static TemplateData Of(const T* object) {
    TemplateData data;
    data.object_ = object;
    data.type_ = typeid(T);
    return data;
  }
  template <class T>
  const T* As() const {
    return type_ == typeid(T) ? static_cast<const T*>(object_) : nullptr;
  }
  bool empty() const { return object_ == nullptr; }

 private:
  const void* object_ = nullptr;
  std::type_index type_ = typeid(void);
};

// The base of the context the template value providers read. The UI framework installs its own
// (TemplateContext) through TemplateText::SetContextFactory; the default only holds the data
// object.
class TemplateContextBase : public TemplateHost {
 public:
  virtual void SetData(TemplateData data) { data_ = data; }
  const TemplateData& data() const { return data_; }

 private:
  TemplateData data_;
};

class TemplateText {
 public:
  using ContextFactory = std::function<std::unique_ptr<TemplateContextBase>()>;

  // Sets the shared context's data, formats into the cleared shared builder, clears the data.
  static TextBuilder& Expand(TemplateData data, NullableText source);
  static std::string ExpandToText(TemplateData data, NullableText source);
  // The text, or the number as text when the text is empty.
  static std::string ExpandToString(TemplateData data, NullableText source);
  static double ExpandToDouble(TemplateData data, NullableText source);
  static float ExpandToFloat(TemplateData data, NullableText source);
  // Truncated toward zero.
  static int32_t ExpandToInt(TemplateData data, NullableText source);
  static int64_t ExpandToLong(TemplateData data, NullableText source);
  static bool IsPositive(TemplateData data, NullableText source);

  // Names other callers use.
  static std::string GetText(TemplateData d, NullableText s) { return ExpandToText(d, s); }
  static std::string GetValueText(TemplateData d, NullableText s) { return ExpandToString(d, s); }
  static int32_t GetInt(TemplateData d, NullableText s) { return ExpandToInt(d, s); }
  static float GetFloat(TemplateData d, NullableText s) { return ExpandToFloat(d, s); }
  static bool GetFlag(TemplateData d, NullableText s) { return IsPositive(d, s); }

  // Kept only in debug mode.
  static const std::string& GetTraceText();
  static void SetTraceText(std::string text);
  static const std::string& GetLastError() { return GetTraceText(); }

  static TemplateContextBase& SharedContext();
  static std::unique_ptr<TemplateContextBase> NewContext();
  // Replaces the shared context too.
  static void SetContextFactory(ContextFactory factory);
  static void ResetForTests();
};

// The 32-bit truncation of a template's number (toward zero; NaN and out of range give the
// runtime's INT_MIN).
int32_t TruncateToInt32(double value);

}  // namespace riposte
