#pragma once
// Platform kits that record what reaches them: the social network's initialised state is
// settable (raising its state event), the help pages record each opening.
#include <string>
#include <vector>

#include "platform/native/social_kits.h"

namespace riposte::testing {

class RecordingSocialKit : public native::SocialKit {
 public:
  bool IsInitialized() override { return initialized; }
  void SetInitialized(bool on) {
    initialized = on;
    StateChanged().Invoke();
  }
  bool initialized = false;
};

class RecordingSupportKit : public native::SupportKit {
 public:
  void ShowFaqs(const std::string& metadata) override { shown.push_back(metadata); }
  std::vector<std::string> shown;
};

}  // namespace riposte::testing
