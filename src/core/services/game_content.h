#pragma once
// The game's one content service, made on the first access and kept for the process (the
// loader's reset leaves it). The services made at the same moment (the online ones) are the
// runner's: the core hosts' `contentMade`. Main thread.
#include <memory>

namespace riposte {

class ContentService;

class GameContent {
 public:
  static std::shared_ptr<ContentService> Service();
  // Forgets the service (tests only: the game never tears down).
  static void ResetForTests();
  // The holder, empty before the first access.
  static std::shared_ptr<ContentService>& Holder();
};

}  // namespace riposte
