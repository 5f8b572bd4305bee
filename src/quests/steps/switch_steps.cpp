/*
 * Runs two scripted steps that do their work and finish inside one Start call. One sets a global
 * option switch and has the open option windows refresh their texts; the other reports a shop
 * offer or hands over a shop item. Load keeps the attributes as written, and the second step
 * renders its templates only at Start, against the data of that run.
 */
#include "quests/internal/steps/switch_steps.h"

#include <pugixml.hpp>

#include <exception>
#include <string_view>
#include <utility>

#include "content/items/shop_catalog.h"
#include "core/util/template_text.h"
#include "foundation/log.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "rules/game_rules.h"
#include "ui/windows/option_texts_window.h"
#include "ui/windows/window_manager.h"

namespace riposte {
void RegisterSwitchSteps() {
  RegisterStepKind<WindowFlagStep>();
  RegisterStepKind<ApplyTextStep>();
}

void WindowFlagStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Value = element.attribute(script_names::kValue).as_string("");
}

void WindowFlagStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // Any text but kOnWord turns the switch off. It is set before the loop, so a refresh that reads
  // it sees the new value.
  GameRules::OptionSwitch = Value == kOnWord;
  try {
    // A copy: a window may close itself while it refreshes.
    const std::vector<WindowRef> open = WindowManager::Instance().OpenWindows();
    for (const WindowRef& window : open) {
      if (auto* options = dynamic_cast<OptionTextsWindow*>(window.get())) options->RefreshOptionTexts();
    }
  } catch (const std::exception& e) {
    // A throwing refresh ends the loop for the remaining windows, but the step still finishes and
    // the chain goes on.
    Log::Error(e.what());
  }
  Finish();
}

void ApplyTextStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Text = element.attribute(script_names::kText).as_string("");
  Text2 = element.attribute(script_names::kText2).as_string("");
}

void ApplyTextStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string offer = TemplateText::GetText(StepTemplate(Data), std::string_view(Text));
  // A non-empty offer wins and Text2 is then not rendered; the item path runs only when the offer
  // renders empty.
  if (!offer.empty()) {
    StepHooks::Current().CheckShopOffer(offer);
    Finish();
    return;
  }
  const std::string id = TemplateText::GetText(StepTemplate(Data), std::string_view(Text2));
  if (std::shared_ptr<ShopItem> item = ShopCatalog::Instance().FindById(id)) {
    GameRules::PerformItemActionForRecord(item, kItemReason, 1, {});
    StepHooks::Current().RefreshScreenPanels();
  } else {
    Log::ErrorFormat("Hand-over step: no item '{0}'", id);
  }
  Finish();
}

}  // namespace riposte
