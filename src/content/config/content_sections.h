#pragma once
// Registers the content definitions' section readers with the configuration loader's hand-over
// and names the configuration loader's steps the content owns: the registry document, the record
// inheritance of the third document, the stats' named values after the group list and the moves'
// reload. Called once at start-up (and by tests that load the whole configuration).
namespace riposte {

struct DataHosts;

class ContentSections {
 public:
  static void Install();
  // The parts of the data's hosts the content owns (the runner installs them with the hosts).
  static void FillDataHosts(DataHosts& hosts);
  // Every section object back to its defaults.
  static void ResetForTests();
};

}  // namespace riposte
