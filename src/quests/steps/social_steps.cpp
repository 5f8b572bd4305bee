/*
 * Runs one social action and continues with the yes or no chain according to its result. Load
 * turns the action word into a number, Start registers a result handler and sends the request, and
 * OnResult picks the chain. A nonzero handle is the sign of a wait, and clearing it makes later
 * results harmless.
 */
#include "quests/steps/social_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "ui/text/localization.h"

namespace riposte {

namespace n = script_names;

void RegisterSocialSteps() { RegisterStepKind<FacebookActionStep>(); }

FacebookActionStep::~FacebookActionStep() { StopListening(); }

void FacebookActionStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  Action = 0;
  const std::string_view word = element.attribute(n::kType).as_string("");
  for (int i = 0; i < 3; ++i) {
    if (word == kActionWords[i]) Action = i + 1;
  }
}

void FacebookActionStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  StepHooks& hooks = StepHooks::Current();
  StopListening();
  if (Action == 0) {
    No.RunNext(Data);
    return;
  }
  std::weak_ptr<int> alive = alive_;
  // Registered before the request goes out, so a result delivered during the call still reaches
  // OnResult.
  handle_ = hooks.AddSocialResult([this, alive](bool success) {
    if (!alive.expired()) OnResult(success);
  });
  switch (Action) {
    case 1: hooks.SocialLogIn(); break;
    case 2: hooks.SocialLogOut(); break;
    default: {
      const auto& profile = GameData::Profile();
      // Without a profile the message is filled with 0 and the request is sent all the same.
      const std::int32_t number = profile ? profile->GetProtectedInt() : 0;
      hooks.SocialAppRequest(Localization::Get(kRequestMessage, {engine::FormatInt(number)}),
                             Localization::Get(kRequestTitle));
      break;
    }
  }
}

void FacebookActionStep::OnResult(bool success) {
  // Listening ends before a chain runs, so a second result runs nothing and a chain that starts
  // this step again can register anew.
  if (handle_ == 0) return;
  StopListening();
  (success ? Yes : No).RunNext(Data);
}

void FacebookActionStep::StopListening() {
  if (handle_ == 0) return;
  StepHooks::Current().RemoveSocialResult(handle_);
  handle_ = 0;
}

}  // namespace riposte
