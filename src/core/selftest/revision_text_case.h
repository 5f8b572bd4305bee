#pragma once
// A template case of random texts and the application's revision: the template joins the first
// three drawn texts and the settings' revision, which must render as those texts followed by
// the revision's digits. Main thread.
#include <string>

#include "core/selftest/template_test_case.h"

namespace riposte {

class RevisionTextCase : public TemplateTestCase {
 public:
  static constexpr int32_t kTextLength = 5;
  static constexpr int32_t kTexts = 5;
  static constexpr const char* kTemplate = "?concat[$1$$2$$3$,?settings[].revision]";

  std::string GetTemplate() const { return kTemplate; }
  // Five drawn texts of kTextLength characters into the value list.
  void Fill();
  // Values 1 to 3 and the decimal revision of the build's version, joined.
  std::string GetExpected() const;

  std::string TemplateText() override { return GetTemplate(); }
  void GenerateArguments() override { Fill(); }
  // GetExpected; a draw whose joined text the template engine cannot read (it reads digit runs
  // as numbers, and "4e4" followed by the revision 45 is out of range) is drawn again.
  TestValue ComputeExpected() override;

  // Adds the case to the template self-test; again it replaces its own entry.
  static void Register();
};

}  // namespace riposte
