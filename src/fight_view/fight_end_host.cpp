#include "fight_view/fight_end_host.h"

namespace riposte {
namespace {

std::shared_ptr<FightEndHost>& Slot() {
  static std::shared_ptr<FightEndHost> host = std::make_shared<FightEndHost>();
  return host;
}

}  // namespace

FightEndHost& FightEndHost::Current() { return *Slot(); }

void FightEndHost::Install(std::shared_ptr<FightEndHost> host) {
  Slot() = host ? std::move(host) : std::make_shared<FightEndHost>();
}

}  // namespace riposte
