#pragma once
// Registers the content definitions' section readers with the configuration loader's hand-over
// and installs the record inheritance of its third document.
// Called once at start-up (and by tests that load the whole configuration).
namespace riposte {

class ContentSections {
 public:
  static void Install();
  // Every section object back to its defaults.
  static void ResetForTests();
};

}  // namespace riposte
