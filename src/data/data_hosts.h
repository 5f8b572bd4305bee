#pragma once
// What the data readers call above data: the sound facade's maintenance entries behind the
// configuration loader's developer tools, and the content tables' name map, text helpers,
// localisation, counter upsert and raid loadout. The runner installs them all at once at start-up
// (app/host_install.cpp); a default-made part takes the absent path, as each did before: no
// sound, names and texts as they stand, no counter and no raid loadout.
#include "data/config_loader.h"
#include "data/content_tables.h"

namespace riposte {

struct DataHosts {
  ConfigLoader::SoundHooks configSound;
  ContentTableHooks contentTables;

  static const DataHosts& Current();
  // Replaces every part; `DataHosts{}` puts the defaults back.
  static void Install(DataHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    DataHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
