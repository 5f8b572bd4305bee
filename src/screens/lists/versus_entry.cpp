#include "screens/lists/versus_entry.h"

#include "foundation/log.h"
#include "platform/engine/color.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/versus_setup.h"
#include "rules/game_rules.h"

namespace riposte {
namespace {

// Dark enough that the screen under it does not compete with the grid; it also takes the
// pointer, so nothing under the selection is pressed through it.
const engine::Color kVersusEntryBackdrop(0.02f, 0.03f, 0.06f, 0.94f);

engine::Ref<VersusFighterSelect>& VersusEntryShown() {
  static engine::Ref<VersusFighterSelect> shown;
  return shown;
}

}  // namespace

engine::Ref<VersusFighterSelect> VersusEntry::Current() {
  return VersusEntryShown();
}

engine::Ref<VersusFighterSelect> VersusEntry::Open() {
  if (VersusEntryShown()) return VersusEntryShown();
  auto canvasObject = engine::GameObject::CreateWith<engine::RectTransform>(kCanvas);
  auto canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kSortingOrder);
  if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::Ref<VersusFighterSelect> select = VersusFighterSelect::Build(canvasObject->transform().get());
  // Under everything of the selection: the popup takes its sibling place when shown.
  auto backdrop = engine::GameObject::CreateWith<engine::RectTransform>("Backdrop", select->transform());
  backdrop->transform()->SetAsFirstSibling();
  auto rect = backdrop->GetComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  backdrop->AddComponent<engine::Image>()->set_color(kVersusEntryBackdrop);
  VersusEntryShown() = select;
  engine::Ref<VersusFighterSelect> self = select;
  select->backCallback = [] { Close(); };
  select->firstCallback = [self]() mutable {
    if (self) StartFight(*self);
  };
  select->Show();
  return select;
}

void VersusEntry::Close() {
  engine::Ref<VersusFighterSelect> select = VersusEntryShown();
  VersusEntryShown() = nullptr;
  if (!select) return;
  // The handlers go with the component's disabling, before the canvas is destroyed.
  select->set_enabled(false);
  engine::Ref<engine::Transform> canvas = select->transform()->parent();
  engine::Object::Destroy(canvas ? canvas->gameObject() : select->gameObject());
}

std::string VersusEntry::ChosenFighter(const VersusFighterSelect& select, int side) {
  const std::string id = select.CursorFighterId(side);
  return id == VersusFighterSelect::kRandomChoiceId ? select.RandomAvailableFighterId() : id;
}

bool VersusEntry::StartFight(VersusFighterSelect& select) {
  if (!GameData::Exists()) {
    Log::Error("Versus: no game data to make the fight from");
    return false;
  }
  const std::string first = ChosenFighter(select, 0);
  const std::string second = ChosenFighter(select, 1);
  FightSetupPtr setup = VersusSetup::Make(GameData::Instance(), first, second);
  if (!setup) return false;
  Log::Info("Versus: " + first + " against " + second);
  if (!GameRules::StartFight(setup, false, nullptr, true, false, false)) {
    Log::Error("Versus: the rules did not enter the fight");
    return false;
  }
  // The selection stays drawn over the way out and goes with the screen's scene; its keys end here.
  select.set_enabled(false);
  return true;
}

}  // namespace riposte
