#pragma once
// A case of the template self-test: the count of a fight set-up's saved progress, read through
// the template entry function for a key built from two drawn numbers, against the set-up the
// game data finds for that key ("none" without one, 0 without saved progress).
#include <string>

#include "core/selftest/template_test_case.h"

namespace riposte {

class EntryNumberCase : public TemplateTestCase {
 public:
  // The key is kKeyFirst, the first number, kKeySecond, the second number: a group and entry
  // key the game data reads as its two parts.
  static constexpr const char* kKeyFirst = "selftest";
  static constexpr const char* kKeySecond = "|entry";
  static constexpr const char* kCountBefore = "";
  static constexpr const char* kCountAfter = "";

  std::string TemplateText() override;
  void GenerateArguments() override;
  TestValue ComputeExpected() override { return GetExpected(); }
  // The expected text for the drawn numbers.
  std::string GetExpected() const;
  // The key the drawn numbers make.
  std::string KeyText() const;

  // Adds the case to the template self-test; again it replaces its own entry.
  static void Register();
};

}  // namespace riposte
