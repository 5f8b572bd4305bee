#pragma once
// What the quests call above them: the feature hints' profile mask, tutorial state and online
// player variable (`FeatureHints::Hooks`). The runner installs them at start-up
// (app/host_install.cpp), with the scripted steps' calls to the screens, sound, fight and shop
// (`StepHooks`). A null part gets a fresh default at each install, as it did before: the
// profile's mask, the tutorial state unknown, no server and no tutorial check; the steps' own
// defaults.
#include <memory>

#include "quests/feature_hints.h"
#include "quests/scripted_step.h"

namespace riposte {

struct QuestHosts {
  // Null: the defaults of `FeatureHints::Hooks`.
  std::shared_ptr<FeatureHints::Hooks> featureHints;
  // Null: the steps' defaults.
  std::shared_ptr<StepHooks> steps;

  static const QuestHosts& Current();
  // Replaces every part; `QuestHosts{}` puts the defaults back.
  static void Install(QuestHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    QuestHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
