/*
 * Keeps listeners under increasing tokens and raises them from a snapshot of those tokens, so a
 * listener may add or remove others during a raise. One added meanwhile waits for the next raise.
 */
#include "fight_view/pre_fight_host.h"

#include "fight_view/fight_view_hosts.h"

#include <algorithm>

namespace riposte {

int PreFightHost::AddPlayerChanged(std::function<void()> listener) {
  const int token = nextToken_++;
  listeners_.push_back({token, std::move(listener)});
  return token;
}

void PreFightHost::RemovePlayerChanged(int token) {
  std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void PreFightHost::RaisePlayerChanged() {
  std::vector<int> tokens;
  tokens.reserve(listeners_.size());
  for (const Listener& l : listeners_) tokens.push_back(l.token);
  for (int token : tokens) {
    // Looked up afresh each time, because an earlier call may have erased entries or made the
    // vector reallocate.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [token](const Listener& l) { return l.token == token; });
    if (it == listeners_.end() || !it->call) continue;
    auto call = it->call;  // the listener may remove itself
    call();
  }
}

PreFightHost& PreFightHost::Current() {
  return *FightViewHosts::Current().preFight;
}

}  // namespace riposte
