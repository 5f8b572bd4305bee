/*
 * Opens a dialog, list, toast or shop window from a script element and turns the player's answer
 * into a chain of nested steps. Load builds the buttons, items and checkbox with their chains;
 * Start renders the templates and Open picks the window by the type word. Window and toast
 * callbacks arrive at OnAnswer, which runs the chain belonging to the answer. A completed button
 * or item chain leads to FinishOnce, which ends the step a single time per run. Answers may come
 * while the window is still being opened, so the run flags must be set before Open is called.
 */
#include "quests/internal/steps/dialog_step.h"

#include <pugixml.hpp>

#include <any>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/util/name_map.h"
#include "foundation/log.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_templates.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/attached_text_entry.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace script_n = script_names;

// An item's countdown child is a timer step, by the timer kind's second element name.
constexpr std::string_view kCountdownElement = "timer";

// One record shared by all dialog steps and allocated once without being freed, so it stays valid
// during shutdown. Each known presentation overwrites it just before its window opens.
DialogStep::Presentation& Last() {
  static auto* last = new DialogStep::Presentation();
  return *last;
}

// Rendered as a template, then its braces expanded, as titles are.
std::string TitleText(const StepData& data, const std::string& source) {
  return TextUtils::ExpandBraces(step_templates::Text(data, source), step_templates::Of(data));
}

std::string Flag(bool on) { return on ? "1" : "0"; }

int SlotOf(std::string_view word) {
  if (word == script_n::kSlotFirst) return 0;
  if (word == script_n::kSlotSecond) return 1;
  if (word == script_n::kSlotThird) return 2;
  return -1;
}

// The fallback covers a missing attribute. For a present one pugixml looks at the first character,
// so "1", "true" and "yes" are true and "off" is false.
bool ReadBool(const pugi::xml_node& element, const char* name, bool fallback) {
  pugi::xml_attribute a = element.attribute(name);
  return a ? a.as_bool(fallback) : fallback;
}

// A countdown of an item: seconds left by the child's name, never below 0.
AttachedTextEntry::ValueCallback CountdownOf(const std::string& name, const std::string& itemId) {
  // Name and id are captured by value, so the callback does not depend on the step that built it.
  return [name, itemId](AttachedValueHolder& holder) {
    std::int64_t seconds = 0;
    if (name == script_n::kCountdownItem) {
      // A new probe is resolved at each call, so the count follows the item's present state and
      // not the one at load time.
      DisplayItem probe({}, {}, itemId);
      probe.Resolve();
      seconds = probe.count;
    } else if (name != script_n::kCountdownStoredDuration &&
               name != script_n::kCountdownStoredTime && name != script_n::kCountdownService) {
      seconds = GameData::NamedTimeCountdown(&name);
    }
    holder.SetValue(seconds < 0 ? 0 : seconds);
  };
}

}  // namespace

void RegisterDialogStep() {
  ScriptedStep::RegisterKind(DialogStep::kKind, [] { return std::make_unique<DialogStep>(); });
}

DialogStep::~DialogStep() = default;

const DialogStep::Presentation& DialogStep::LastPresentation() { return Last(); }

// An unknown word gets style 1, the plain one, and is not reported.
int DialogStep::StyleOf(std::string_view word) {
  if (word == script_n::kStylePrimary) return 0;
  if (word == script_n::kStyleAccent) return 2;
  return 1;
}

void DialogStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Title = element.attribute(script_n::kTitle).as_string("");
  Text = element.attribute(script_n::kText).as_string("");
  FurtherTexts = {element.attribute(script_n::kText2).as_string(""),
                  element.attribute(script_n::kText3).as_string(""),
                  element.attribute(script_n::kText4).as_string("")};
  OfferId = element.attribute(script_n::kOfferId).as_string("");
  Type =
      element.attribute(script_n::kType).as_string(std::string(script_n::kDialogRewards).c_str());
  Modal = ReadBool(element, script_n::kModal, false);
  AppendSuffix = ReadBool(element, script_n::kSuffix, false);
  Duration = element.attribute(script_n::kDuration).as_float(0.0f);
  WaitText = element.attribute(script_n::kWait).as_string(std::string(script_n::kOffText).c_str());
  BodyIsAlias = ReadBool(element, script_n::kBodyAlias, false);
  Scale = element.attribute(script_n::kScale).as_float(1.0f);
  ToastFlag = ReadBool(element, script_n::kToastFlag, true);
  // Item elements differ only in the number they carry: 0 for a plain item or reward, 1 for the
  // first and 2 for the second. They all go into one list in document order.
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == script_n::kItem || name == script_n::kReward) {
      LoadItem(child, 0);
    } else if (name == script_n::kFirstItem) {
      LoadItem(child, 1);
    } else if (name == script_n::kSecondItem) {
      LoadItem(child, 2);
    } else if (name == script_n::kButton) {
      LoadButton(child);
    } else if (name == script_n::kFight) {
      FightKey = child.attribute(script_n::kKey).as_string("");
    } else if (name == script_n::kCheckbox) {
      LoadCheckbox(child);
    }
  }
  // These are plain pointers into chains the step owns. They are collected after the loop because
  // only then are the chains filled and trimmed, and a button that repeats a slot has replaced the
  // earlier one.
  nested_.clear();
  for (const auto& button : Buttons) {
    if (!button) continue;
    for (const auto& step : button->Chain.Steps()) nested_.push_back(step.get());
  }
  if (CheckboxSlot) {
    for (const auto& step : CheckboxSlot->OnChain.Steps()) nested_.push_back(step.get());
    for (const auto& step : CheckboxSlot->OffChain.Steps()) nested_.push_back(step.get());
  }
}

void DialogStep::LoadItem(const pugi::xml_node& element, int number) {
  DisplayItem item;
  item.number = number;
  item.title = element.attribute(script_n::kCaption).as_string("");
  item.text = element.attribute(script_n::kSubText).as_string("");
  item.floatValue = element.attribute(script_n::kFloatValue).as_float(-1.0f);
  item.text3 = element.attribute(script_n::kText3).as_string("");
  item.text4 = element.attribute(script_n::kText4).as_string("");
  item.intValue = element.attribute(script_n::kIntValue).as_int(-1);
  item.itemId = element.attribute(script_n::kItemId).as_string("");
  item.entryId = element.attribute(script_n::kEntryId).as_string("");
  item.resolved = ReadBool(element, script_n::kResolved, false);
  item.extraFlag = ReadBool(element, script_n::kExtraFlag, false);
  // The marker character stands in for '#' in the script, and a missing '#' is added, so "ff8800"
  // is parsed as "#ff8800". Text that cannot be parsed leaves the item's default colour.
  if (pugi::xml_attribute colour = element.attribute(script_n::kColor)) {
    std::string text = colour.value();
    for (char& c : text) {
      if (c == kColourMarker) c = '#';
    }
    if (text.empty() || text.front() != '#') text.insert(text.begin(), '#');
    engine::Color parsed;
    if (engine::ColorUtility::TryParseHtmlString(text, parsed)) item.colour = parsed;
  }
  // A list dialog's row: 0 text, 2 link.
  if (pugi::xml_attribute row = element.attribute(script_n::kRowKind)) item.kind = row.as_int(-1);
  const std::string_view countdownName = kCountdownElement;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || std::string_view(child.name()) != countdownName) continue;
    auto countdown = std::make_shared<AttachedTextEntry>(
        CountdownOf(child.attribute(script_n::kName).as_string(""),
                    child.attribute(script_n::kItemId).as_string("")));
    // Every source counts seconds down.
    countdown->Style = AttachedTextEntry::ValueStyle::Countdown;
    // The count reads in the item's colour, when it has one.
    if (element.attribute(script_n::kColor)) countdown->Colour = item.colour;
    item.extra = countdown;
  }
  // An item with an id can be chosen, so it gets its own chain. The branch id replaces any row
  // kind read above, because the window hands that number back as the answer and OnAnswer finds
  // the branch by it.
  if (!item.itemId.empty() || !item.entryId.empty()) {
    auto branch = std::make_unique<Branch>();
    branch->Id = NextBranchId++;
    item.kind = branch->Id;
    LoadChain(element, branch->Chain);
    branch->Chain.AddHandler(StepChain::kCompleted, CompletionCallback::Of(this, &DialogStep::OnChainCompleted));
    Branches.push_back(std::move(branch));
  }
  DisplayItems.push_back(std::move(item));
}

// The type word picks the slot, and Number is the slot plus one: the first slot is 0 and its
// button has number 1. A second button for the same slot replaces the earlier one; an unknown word
// is logged and its nested steps are not loaded.
void DialogStep::LoadButton(const pugi::xml_node& element) {
  const std::string word = element.attribute(script_n::kType).as_string("");
  const int slot = SlotOf(word);
  if (slot < 0) {
    Log::ErrorFormat("Dialog button: unknown slot word '{0}'", word);
    Log::Error("Dialog button: the element is ignored");
    return;
  }
  auto button = std::make_unique<Button>();
  button->Number = slot + 1;
  button->Caption = element.attribute(script_n::kCaption).as_string("");
  button->StyleWord = element.attribute(script_n::kStyle).as_string("");
  LoadChain(element, button->Chain);
  button->Chain.AddHandler(StepChain::kCompleted, CompletionCallback::Of(this, &DialogStep::OnChainCompleted));
  Buttons[static_cast<std::size_t>(slot)] = std::move(button);
}

// Unlike buttons and items, the two chains get no completion handler, so a toggle does not finish
// the dialog by itself.
void DialogStep::LoadCheckbox(const pugi::xml_node& element) {
  auto box = std::make_unique<Checkbox>();
  box->State = element.attribute(script_n::kState).as_string("");
  box->Caption = element.attribute(script_n::kCaption).as_string("");
  box->Mode = element.attribute(script_n::kMode).as_string("");
  // Only the exact "on" word counts here, unlike the flags read by ReadBool; a missing attribute
  // means off.
  box->CaptionIsAlias = std::string_view(element.attribute(script_n::kCaptionAlias)
                                             .as_string(std::string(script_n::kOffText).c_str())) ==
                        script_n::kOnText;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == script_n::kOn) LoadChain(child, box->OnChain);
    if (name == script_n::kOff) LoadChain(child, box->OffChain);
  }
  CheckboxSlot = std::move(box);
}

// Makes one step per child element, in document order. The guard lives for the whole call, so
// nested dialogs count towards the depth; past the limit the loop gets an empty node and the chain
// stays empty. The stage name is set before Load because a step may hand it on to its own nested
// steps there, as this function does.
void DialogStep::LoadChain(const pugi::xml_node& element, StepChain& chain) {
  const NestingGuard nesting;
  for (pugi::xml_node child = nesting.Allowed() ? element.first_child() : pugi::xml_node(); child;
       child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    ScriptedStepPtr step = Create(child.name());
    step->StageName = StageName;
    step->Load(child);
    chain.Add(std::move(step));
  }
  chain.Trim();
}

const std::vector<ScriptedStep*>* DialogStep::GetNestedSteps() const { return &nested_; }

void DialogStep::Reset() {
  for (const auto& button : Buttons) {
    if (button) button->Chain.Reset();
  }
  for (const auto& branch : Branches) branch->Chain.Reset();
  if (CheckboxSlot) {
    CheckboxSlot->OnChain.Reset();
    CheckboxSlot->OffChain.Reset();
  }
}

// Everything of an earlier run is cleared before Open, because an opener may answer before it
// returns. OnAnswer drops answers while started_ is false or finished_ is true, so setting these
// flags later would lose such an answer.
void DialogStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(data);
  StartData = std::move(data);
  Answered = false;
  started_ = true;
  finished_ = false;
  chainRunning_ = false;
  window_ = nullptr;
  bool declined = false;
  WindowRef window = Open(declined);
  // An immediate answer may already have finished the step; the window must not be stored or
  // changed after that.
  if (finished_) return;
  if (!window) {
    // An answer the opener gave at once may have started a chain: the step waits for it.
    if (chainRunning_ || !declined) return;
    // No window came up and nothing is pending, so no answer can be expected; finishing here keeps
    // the stage from waiting forever.
    FinishOnce();
    return;
  }
  window_ = window;
  if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
    base->scale = Scale;
    base->backDisabled = Modal;
    base->scriptOpened = true;
  }
}

// Returns null when there is no window to hold on to. In that case declined tells Start what to
// do: true finishes the step unless a chain is running, false keeps it waiting for a callback.
WindowRef DialogStep::Open(bool& declined) {
  declined = true;
  const StepData& data = StartData;
  const TemplateData context = step_templates::Of(data);
  // A missing button gives an empty caption, or the slot's default text when asked for; only the
  // rewards dialog asks.
  auto caption = [&](int slot, bool defaultWhenMissing) -> std::string {
    const auto& button = Buttons[static_cast<std::size_t>(slot)];
    if (!button) {
      if (!defaultWhenMissing) return {};
      static constexpr std::array<const char*, 3> kDefaults{kDefaultFirstCaption, kDefaultSecondCaption,
                                                            kDefaultThirdCaption};
      return kDefaults[static_cast<std::size_t>(slot)];
    }
    return TextUtils::ExpandBraces(button->Caption, context);
  };
  // Without a style word the first slot gets 0 and the other two get 1. A button with a word goes
  // through StyleOf, so an unknown word in the first slot gives 1 and not 0.
  auto style = [&](int slot) {
    const auto& button = Buttons[static_cast<std::size_t>(slot)];
    if (!button || button->StyleWord.empty()) return slot == 0 ? 0 : 1;
    return StyleOf(button->StyleWord);
  };
  const std::string title = TitleText(data, Title);
  std::string body = step_templates::Text(data, Text);
  if (AppendSuffix) body += kSuffixText;
  const bool wait = step_templates::Number(data, WaitText) > 0.0;
  std::vector<DisplayItem> items;
  items.reserve(DisplayItems.size());
  // Templates are rendered into copies, so the loaded items keep their source text and a later run
  // renders them again with its own data.
  for (const DisplayItem& source : DisplayItems) {
    DisplayItem item = source;
    if (!item.itemId.empty()) item.itemId = step_templates::Text(data, item.itemId);
    if (!item.entryId.empty()) item.entryId = step_templates::Text(data, item.entryId);
    item.title = TextUtils::ExpandBraces(step_templates::ValueText(data, item.title), context);
    items.push_back(std::move(item));
  }
  const bool boxShown = CheckboxSlot != nullptr;
  // The state is a template that renders to a number, compared with a small tolerance: 1 is
  // checked, 0 or 2 is not.
  const bool boxChecked = boxShown && std::fabs(step_templates::Number(data, CheckboxSlot->State) - 1.0) < 1e-10;
  const std::string boxCaption = boxShown ? CheckboxSlot->Caption : std::string();
  std::weak_ptr<int> alive = alive_;
  // The token expires with the step, so a window that outlives it can still call back without
  // touching a destroyed object.
  WindowHelpers::Callback answer = [this, alive](const WindowResult& result) {
    if (!alive.expired()) OnAnswer(result);
  };
  auto record = [&](std::vector<std::string> arguments) {
    Last().Type = Type;
    Last().Arguments = std::move(arguments);
  };
  const std::string_view type = Type;
  // Taken before the items are moved into a window call, after which the list can no longer be
  // read.
  const std::string firstItemTitle = items.empty() ? std::string() : items.front().title;
  if (type == script_n::kDialogRewards) {
    // The second button is offered only when both the first and second are loaded, though both
    // captions are passed in any case.
    const bool both = Buttons[0] && Buttons[1];
    record({body, title, std::to_string(items.size()), caption(0, true), Flag(both), caption(1, true),
            std::to_string(style(1)), std::to_string(style(0)), "1"});
    declined = true;
    // The paged dialog's parameters in the order the presentation hands them.
    return WindowHelpers::ShowPagedDialog(body, title, std::move(items), answer, caption(0, true), both,
                                          caption(1, true), style(1), style(0), true, false);
  }
  // These two show the first item's title as their message; Text is not passed to them, and
  // without items the message is empty. The second button's caption and style go before the
  // first's. For the value dialog only the lowest bit of the alias flags varies, so 0x01010100
  // becomes 0x01010101 when the body is an alias.
  if (type == script_n::kDialogMessage || type == script_n::kDialogValue) {
    const bool value = type == script_n::kDialogValue;
    const int aliases = value ? ((BodyIsAlias ? 1 : 0) | 0x01010100) : WindowHelpers::kAllAliases;
    record({title, firstItemTitle, caption(1, false), caption(0, false), std::to_string(style(1)),
            std::to_string(style(0)), Flag(boxShown), Flag(boxChecked), boxCaption, std::to_string(aliases)});
    if (value) {
      return WindowHelpers::ShowDialogWithValue(title, firstItemTitle, caption(1, false), caption(0, false), answer,
                                                style(1), style(0), boxShown, boxChecked, boxCaption, aliases, true);
    }
    return WindowHelpers::ShowMessageBox(title, firstItemTitle, caption(1, false), caption(0, false), answer,
                                         style(1), style(0), boxShown, boxChecked, boxCaption, aliases);
  }
  if (type == script_n::kDialogListDialog) {
    const int aliases = (boxShown && CheckboxSlot->CaptionIsAlias ? 1 : 0) | 0x01010100;
    record({title, std::to_string(items.size()), caption(1, false), caption(0, false), std::to_string(style(1)),
            std::to_string(style(0)), Flag(boxShown), Flag(boxChecked), boxCaption,
            boxShown ? CheckboxSlot->Mode : std::string(), std::to_string(aliases)});
    // The checkbox stands for the tab header: its state picks the first tab, its mode the gate.
    return WindowHelpers::ShowContainerDialog(std::move(items), title, caption(1, false), caption(0, false), answer,
                                              style(1), style(0), boxShown, boxChecked, boxCaption,
                                              boxShown ? CheckboxSlot->Mode : std::string(), aliases);
  }
  if (type == script_n::kDialogList || type == script_n::kDialogPlainList ||
      type == script_n::kDialogCheckList) {
    const bool plain = type != script_n::kDialogList;
    // A check list with a checkbox gives 256 + 65536 = 65792, or 0x10100: low byte 0, second byte
    // 1, third byte 1. Without the checkbox the third byte is 0. The ordinary list gives 1 and the
    // plain list 0.
    const int option =
        type == script_n::kDialogCheckList ? (boxShown ? 256 + 65536 : 256) : (plain ? 0 : 1);
    record({body, title, std::to_string(items.size()), caption(1, false), caption(0, false),
            caption(2, false), std::to_string(style(1)), std::to_string(plain ? 0 : -1),
            std::to_string(style(0)), std::to_string(style(2)), std::to_string(option),
            type == script_n::kDialogCheckList ? boxCaption : std::string()});
    // The option packs the tier flag (low byte), the list mode (second) and the checkbox (third).
    return WindowHelpers::ShowListWindow8(
        body, title, std::move(items), answer, caption(1, false), caption(0, false),
        caption(2, false), style(1), plain ? 0.0f : -1.0f, style(0), style(2), (option & 0xFF) != 0,
        (option & 0xFF00) != 0, (option & 0xFF0000) != 0, boxChecked,
        type == script_n::kDialogCheckList ? boxCaption : std::string());
  }
  if (type == script_n::kDialogToast) {
    bool holdsStep = false;
    // The toast gets a button caption only if some button or checkbox chain holds a step, since
    // otherwise pressing it would lead nowhere.
    for (const auto& button : Buttons) holdsStep = holdsStep || (button && button->Chain.Count() > 0);
    if (CheckboxSlot) holdsStep = holdsStep || CheckboxSlot->OnChain.Count() > 0 || CheckboxSlot->OffChain.Count() > 0;
    std::vector<std::string> lines;
    for (const DisplayItem& item : items) lines.push_back(item.title);
    const std::string toastCaption = holdsStep ? caption(1, false) : std::string();
    record({body, std::to_string(items.size()), toastCaption, std::to_string(style(1)), "0", Flag(wait),
            engine::FormatFloat(Duration), Flag(ToastFlag)});
    // A toast returns no window, so this alone decides the wait. Without waiting, Start finishes
    // the step right after Show and a later outcome is ignored; with waiting, the step stays open
    // until the toast reports.
    declined = !wait;
    ToastPanel::Instance()->Show(
        body, lines,
        [this, alive](const std::any& outcome) {
          if (alive.expired()) return;
          // The outcome may be a number, a truth value or something else. True becomes 1 and picks
          // the second button, false becomes 0 and picks the first, and anything else counts as no
          // answer.
          if (const int* n = std::any_cast<int>(&outcome)) {
            OnAnswer(*n);
          } else if (const bool* b = std::any_cast<bool>(&outcome)) {
            OnAnswer(*b ? 1 : 0);
          } else {
            OnAnswer(std::nullopt);
          }
        },
        toastCaption, style(1), 0, wait ? 1 : 0, Duration, ToastFlag);
    return nullptr;
  }
  if (type == script_n::kDialogShopItem) {
    record({"", OfferId});
    return WindowHelpers::ShowShopItem(std::any(), answer, OfferId);
  }
  // With declined still true, the null result makes Start finish the step, so an unknown type
  // skips the dialog and the stage goes on.
  Log::WarningFormat("Dialog: unknown presentation '{0}'", Type);
  return nullptr;
}

// The flag is set before the chain runs because the chain may complete within RunNext, and
// FinishOnce then clears it again.
bool DialogStep::RunChain(StepChain& chain) {
  chainRunning_ = true;
  chain.RunNext(StartData);
  return true;
}

// Answer 0 or none means the first button, 1 and 2 the second and third, 3 and 4 the checkbox
// turned on or off; other values are looked up as item branch ids. With no first button, answer 0
// finishes the step directly.
void DialogStep::OnAnswer(const std::optional<int>& answer) {
  if (Answered || finished_ || !started_) return;
  const int value = answer.value_or(0);
  if (!answer || value == 0) {
    Answered = true;
    if (!Buttons[0]) {
      FinishOnce();
      return;
    }
    RunChain(Buttons[0]->Chain);
    return;
  }
  if (value == 1 || value == 2) {
    const auto& button = Buttons[static_cast<std::size_t>(value)];
    if (button) {
      Answered = true;
      RunChain(button->Chain);
      return;
    }
  } else if ((value == 3 || value == 4) && CheckboxSlot) {
    // The step stays unanswered after a toggle, so a button or item can still be chosen. Both
    // chains are reset so that the next toggle begins with the first step again.
    StepChain& chain = value == 3 ? CheckboxSlot->OnChain : CheckboxSlot->OffChain;
    chain.RunNext(StartData);
    CheckboxSlot->OnChain.Reset();
    CheckboxSlot->OffChain.Reset();
    return;
  }
  // Ids are handed out in rising order, so a value from here up belongs to no branch and is
  // ignored, leaving the step waiting.
  if (value >= NextBranchId) return;
  for (const auto& branch : Branches) {
    if (branch->Id == value) {
      RunChain(branch->Chain);
      return;
    }
  }
}

void DialogStep::OnChainCompleted(StepData) { FinishOnce(); }

// Reached from a finished chain, from an answer without a button and from Start when no window
// opened. The flag is set before Finish, so a call that comes back in while the step is finishing
// does nothing.
void DialogStep::FinishOnce() {
  if (finished_ || !started_) return;
  finished_ = true;
  chainRunning_ = false;
  window_ = nullptr;
  Finish();
}

}  // namespace riposte
