#pragma once
// The developer's check that templates read a value through each of the three value paths of
// a data object: a static value, an object's field and an object's property. Every sample
// text goes through every path and must come back unchanged. Main thread.
#include <cstdint>
#include <string>

#include "core/system/debug_dialog.h"

namespace riposte {

// The values the templates read.
struct TemplateTestValues {
  static inline std::string StaticValue;
  std::string field;
  const std::string& Property() const { return property_; }
  void SetProperty(std::string value) { property_ = std::move(value); }
  static TemplateTestValues& Instance();

 private:
  std::string property_;
};

class TemplateValuePathTest : public SelfTestBase {
 public:
  std::string Run() override;
  int32_t Errors() const { return errors_; }
  const std::string& Report() const { return report_; }

 private:
  int32_t errors_ = 0;
  std::string report_;
};

}  // namespace riposte
