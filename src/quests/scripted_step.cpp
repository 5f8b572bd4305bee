/*
 * Turns XML elements into steps, runs the start and finish they share, and gives the default
 * answers steps get from screens, sound, profile and outer services. An element name becomes a
 * kind number and the number picks a constructor from a process-wide table; LoadChildren repeats
 * this for nested elements, so constructors must be registered before a script loads. Start and
 * Finish bracket a step's work, and Finish raises the completion event last. Several defaults with
 * no service behind them report a result inside the call itself, so a waiting step is not left
 * hanging. The tables, handle counters, nesting depth and trace switches are statics without
 * locks.
 */
#include "quests/scripted_step.h"

#include <exception>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "content/rules/settings_sections.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/log.h"
#include "net/download_task.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "content/rules/settings_sections.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/quest_hosts.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"
#include "quests/script_runtime.h"
#include "quests/script_trace.h"
#include "quests/step_chain.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Allocated once and never destroyed, so lookups and removals during program exit still find a
// live table.
std::map<int, ScriptedStep::Constructor>& KindTable() {
  static auto* table = new std::map<int, ScriptedStep::Constructor>();
  return *table;
}

// Empty means not decided yet, which is different from a stored false.
std::optional<bool>& StepTraceValue() {
  static std::optional<bool> value;
  return value;
}
bool& StageTraceValue() {
  static bool value = false;
  return value;
}

}  // namespace

bool ScriptTrace::StepTrace() {
  // The debug switch is read at the first query and then kept; a later change of it has no effect
  // here until ResetForTests empties the value.
  if (!StepTraceValue()) StepTraceValue() = DiagnosticSwitches::DebugMode();
  return *StepTraceValue();
}
bool ScriptTrace::StageTrace() { return StageTraceValue(); }
void ScriptTrace::SetStepTrace(bool on) { StepTraceValue() = on; }
void ScriptTrace::SetStageTrace(bool on) { StageTraceValue() = on; }
void ScriptTrace::ResetForTests() {
  StepTraceValue().reset();
  StageTraceValue() = false;
}

void StepHooks::SetInputLock(bool locked, bool indicator, int delayMs) {
  ScreenManager::Instance().SetDelayedLock(locked, indicator, delayMs);
}

void StepHooks::PlaySound(const std::string& name, bool loop, float volume, float pitch) {
  SoundFacade::Play(name, loop, volume, pitch);
}

bool StepHooks::FinishStage(const std::string& name) {
  // Existing() rather than Instance(), so asking to finish a stage never creates a runtime.
  ScriptRuntime* runtime = ScriptRuntime::Existing();
  if (runtime == nullptr) return false;
  QuestStage* stage = runtime->FindByName(name);
  if (stage == nullptr) return false;
  stage->Finish();
  return true;
}

void StepHooks::ShowCard(std::function<void()> onClosed) {
  Log::Warning("No card view: the card is not shown");
  // Runs before ShowCard returns, so the caller's state must be ready before it asks for the card.
  if (onClosed) onClosed();
}

void StepHooks::CheckShopOffer(const std::string& offerId) {
  Log::WarningFormat("No shop: the offer '{0}' is not checked", offerId);
}

void StepHooks::RefreshHub() { RulesServices::Current().RefreshHub(); }

float StepHooks::TutorialHintSeconds() { return TutorialSettings::Instance().HintDuration; }
std::string StepHooks::TutorialGiftItem() { return TutorialSettings::Instance().GiftItemId; }

bool StepHooks::IsTutorialSkipped() {
  const auto& profile = GameData::Profile();
  return profile && profile->GetOptions().IsSkipped();
}

namespace {

// The profile is held weakly, so a subscription does not keep a replaced profile alive, and
// removal goes to the profile that was subscribed to rather than to the current one.
struct SkipSubscription {
  std::weak_ptr<PlayerProfile> profile;
  engine::Delegate<void()> handler;
};

std::map<int, SkipSubscription>& SkipSubscriptions() {
  static std::map<int, SkipSubscription> subscriptions;
  return subscriptions;
}

}  // namespace

int StepHooks::AddTutorialSkipped(std::function<void()> handler) {
  const auto& profile = GameData::Profile();
  if (!profile || !handler) return 0;
  static int next = 0;
  auto& subscriptions = SkipSubscriptions();
  // The address of the static map serves as the owner key, as it stays the same for the whole run.
  // The returned delegate is kept because Remove needs it.
  SkipSubscription subscription{profile, profile->GetOptions().Skipped.Add(&subscriptions, std::move(handler))};
  // The counter is raised before use, so the first handle is 1 and 0 stays free to mean "not
  // subscribed".
  subscriptions.emplace(++next, std::move(subscription));
  return next;
}

void StepHooks::RemoveTutorialSkipped(int handle) {
  auto& subscriptions = SkipSubscriptions();
  auto found = subscriptions.find(handle);
  if (found == subscriptions.end()) return;
  // With the profile gone its event is gone too, so only the map entry is left to erase.
  if (const auto profile = found->second.profile.lock()) profile->GetOptions().Skipped.Remove(found->second.handler);
  subscriptions.erase(found);
}

int StepHooks::CurrentScreen() { return ScreenManager::Instance().GetCurrentScreen(); }

bool StepHooks::ShowScreen(int id, bool fireTriggers) {
  return ScreenManager::Instance().Show(id, {}, nullptr, fireTriggers);
}

bool StepHooks::ReloadScreen() { return ScreenManager::Instance().Reopen(); }

bool StepHooks::ShowListScreen(int listKind) {
  ScreenArgs list;
  // The field named screen carries the list kind here; the screen itself is the first argument of
  // Show.
  list.screen = listKind;
  return ScreenManager::Instance().Show(ScreenIds::kList, list);
}

engine::Event<int>& StepHooks::ScreenChanged() { return ScreenManager::Instance().ScreenChanged; }

void StepHooks::AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields) {
  Log::WarningFormat("No event journal: the entry of kind {0} ({1} fields) is dropped", kind, fields.size());
}

bool StepHooks::PlayVideo(const std::string& id, std::function<void()>) {
  Log::WarningFormat("No video player: '{0}' is not played", id);
  return false;
}

std::optional<StepHooks::ContentEntry> StepHooks::FindContentEntry(const std::string& id) {
  Log::WarningFormat("No content registry: '{0}' is not known", id);
  return std::nullopt;
}

void StepHooks::Download(const std::string& url, const std::string& folder, const std::string& fileName,
                         std::int32_t expectedSize, std::function<void(float)> progress,
                         std::function<void(bool)> done) {
  // The order differs from this method's own: file name before folder, and done before progress.
  // The two names are both strings, so swapping them would still compile.
  DownloadTask::Instance().Start(url, fileName, folder, std::move(done), std::move(progress), expectedSize, 0, true);
}

bool StepHooks::SaveProfileNow() {
  const auto& profile = GameData::Profile();
  if (!profile) return false;
  try {
    // A failed write arrives as an exception and becomes false here, so a step can react to it
    // without the exception leaving its start.
    profile->RequestSave(true);
    return true;
  } catch (const std::exception& e) {
    Log::ErrorFormat("The profile could not be saved now: {0}", e.what());
    return false;
  }
}

void StepHooks::LoadProfile() { GameData::RestartLoad(); }

void StepHooks::RestartGame(const std::string& reason) { GameRules::RestartGame(reason); }

void StepHooks::SendGiftRequest(const protocol::Str& request, std::function<void(const GiftAnswer&)> done) {
  Log::WarningFormat("No server session: the gift '{0}' is not asked for", request.get_value().value_or(""));
  GiftAnswer answer;
  // ok stays false and response stays null, so a handler must check ok before it reads the
  // response.
  answer.code = static_cast<std::int32_t>(protocol::ClientErrorCode::CANCELLED);
  if (done) done(answer);
}

void StepHooks::ShowLootReward(const protocol::Loot& loot) {
  Log::WarningFormat("No reward window: the loot '{0}' is not shown", loot.get_loot_container_name().value_or(""));
}

void StepHooks::ShowOnlineDialog(const std::string& title, const std::string& body, const std::string& caption) {
  WindowHelpers::ShowDialog41(title, body, caption, std::string(), nullptr);
}

namespace {

std::map<int, std::function<void(bool)>>& SocialHandlers() {
  static std::map<int, std::function<void(bool)>> handlers;
  return handlers;
}

void RaiseSocialResult(bool success) {
  // Handlers may add or remove handlers while they run, so the loop walks a copy. The lookup in
  // the live map skips those removed meanwhile: if handler 1 removes handler 2, handler 2 is not
  // called. One added during the loop waits for the next result.
  const auto handlers = SocialHandlers();
  for (const auto& [handle, handler] : handlers) {
    if (SocialHandlers().contains(handle)) handler(success);
  }
}

}  // namespace

void StepHooks::SocialLogIn() {
  Log::Warning("No social service: the log-in fails");
  RaiseSocialResult(false);
}

void StepHooks::SocialLogOut() { RaiseSocialResult(true); }

void StepHooks::SocialAppRequest(const std::string&, const std::string&) {
  Log::Warning("No social service: the request fails");
  RaiseSocialResult(false);
}

int StepHooks::AddSocialResult(std::function<void(bool)> handler) {
  static int next = 0;
  // An empty function is refused with handle 0, so the raising loop can call each stored handler
  // without a test.
  if (!handler) return 0;
  SocialHandlers()[++next] = std::move(handler);
  return next;
}

void StepHooks::RemoveSocialResult(int handle) { SocialHandlers().erase(handle); }

bool StepHooks::ShowRewardDialog(const std::string& title, const std::string& body, const std::string& caption,
                                 std::function<void()> answered) {
  // Body, first caption, second caption and title, from the lowest byte: the captions are aliases.
  constexpr int kCaptionAliases = 0x00010100;
  // The window's callback may be copied, and the copies share this one function, so taking it out
  // through one copy empties it for all of them.
  auto once = std::make_shared<std::function<void()>>(std::move(answered));
  const auto window = WindowHelpers::ShowDialog41(
      title, body, caption, std::string(),
      [once](const WindowResult&) {
        if (!*once) return;
        // Taken out and cleared before the call, so a second result, even one raised from inside
        // done, finds nothing to run.
        auto done = std::move(*once);
        *once = nullptr;
        done();
      },
      1, 0, false, false, {}, kCaptionAliases);
  // On this path answered is not called here; the caller learns of the failure from the return
  // value alone.
  if (!window) {
    Log::Warning("No dialog window: the reward dialog is not shown");
    return false;
  }
  return true;
}

bool StepHooks::ShowInventoryTab(const InventoryTabArgs& args) {
  constexpr int kInventoryScreen = 3;
  return ScreenManager::Instance().Show(kInventoryScreen, std::any(args), nullptr, true);
}

std::vector<OpenWindowView> StepHooks::OpenWindows() {
  std::vector<OpenWindowView> windows;
  for (const WindowRef& ref : WindowManager::Instance().OpenWindows()) {
    auto* window = dynamic_cast<WindowBase*>(ref.get());
    // Windows not built on WindowBase have no overlay to switch and are left out of the list.
    if (window == nullptr) continue;
    engine::Ref<WindowBase> held(window);
    windows.push_back({window->TypeName(), [held](bool visible) {
                         // Looked up at call time, since the caller may keep the setter longer
                         // than the window exists.
                         if (WindowBase* live = held.get()) live->SetOverlayVisible(visible);
                       }});
  }
  return windows;
}

namespace {

std::map<int, std::function<void(int, int)>>& OfferwallHandlers() {
  static std::map<int, std::function<void(int, int)>> handlers;
  return handlers;
}

}  // namespace

int StepHooks::AddOfferwallHandler(std::function<void(int, int)> handler) {
  static int next = 0;
  if (!handler) return 0;
  OfferwallHandlers()[++next] = std::move(handler);
  return next;
}

void StepHooks::RemoveOfferwallHandler(int handle) { OfferwallHandlers().erase(handle); }

void StepHooks::ShowOfferwallPlacement(int placement) {
  Log::WarningFormat("No offer wall: the placement {0} is not shown", placement);
  // A copy plus a check of the live map, as in RaiseSocialResult, because a handler may remove
  // itself or others while it runs.
  const auto handlers = OfferwallHandlers();
  for (const auto& [handle, handler] : handlers) {
    if (OfferwallHandlers().contains(handle)) handler(kOfferwallNotShown, placement);
  }
}

StepHooks& StepHooks::Current() {
  return *QuestHosts::Current().steps;
}

namespace {
int& NestingDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace

// Counts the guards held at the moment. With 32 held, the next one tests 32 < 32, is refused and
// leaves the count at 32; allowed_ remembers this so that the destructor takes back only what was
// added.
ScriptedStep::NestingGuard::NestingGuard() {
  allowed_ = NestingDepth() < kMaxNesting;
  if (allowed_) {
    ++NestingDepth();
  } else {
    Log::ErrorFormat("Steps nested more than {0} deep: the deeper ones are left out", kMaxNesting);
  }
}

ScriptedStep::NestingGuard::~NestingGuard() {
  if (allowed_) --NestingDepth();
}

ScriptedStep::~ScriptedStep() = default;

void ScriptedStep::Load(const pugi::xml_node& element) {
  StepName = element.name();
  // A missing attribute reads as empty text, which gives lock mode 0 and no sound.
  lockMode_ = ParseLockMode(element.attribute("inputLock").as_string(""));
  SoundName = element.attribute("sound").as_string("");
}

// The started event goes out before Data is replaced, so its listeners see the data of the
// previous run, or null on the first. Mode 1 locks the input without the indicator and mode 2 with
// it.
void ScriptedStep::Start(StepData data) {
  Raise(kStarted, Data);
  if (ScriptTrace::StepTrace()) Log::InfoFormat("Step start: {0}", StepName);
  ScriptRuntime::CurrentStepName = StepName;
  if (lockMode_ != 0) StepHooks::Current().SetInputLock(true, lockMode_ == 2, 0);
  if (!SoundName.empty()) PlaySound();
  Data = std::move(data);
  if (!IsKindObject()) {
    Log::ErrorFormat("A plain step cannot run: '{0}'", StepName);
    // Completing here raises kCompleted inside Start, with the new Data, so a chain holding an
    // unknown step can still move on.
    Finish();
  }
}

// The completion event must stay last. A handler may start another step at once, and that step
// sets its own input lock and current name; unlocking or clearing the name afterwards would wipe
// them out.
void ScriptedStep::Finish() {
  if (lockMode_ != 0) StepHooks::Current().SetInputLock(false, true, 0);
  if (ScriptTrace::StepTrace()) Log::InfoFormat("Step finish: {0}", StepName);
  ScriptRuntime::CurrentStepName.clear();
  Raise(kCompleted, Data);
}

void ScriptedStep::UnlockInput(StepData) {
  if (lockMode_ != 0) StepHooks::Current().SetInputLock(false, true, 0);
}

void ScriptedStep::PlaySound() { StepHooks::Current().PlaySound(SoundName, false, 1.0f, 1.0f); }

void ScriptedStep::FinishStage() { StepHooks::Current().FinishStage(StageName); }

void ScriptedStep::LoadChildren(const pugi::xml_node& element, StepChain& chain,
                                CompletionCallback onCompleted) {
  // Held for the whole loop, because a child's Load may come back here for its own children. When
  // refused, the loop starts from a null node and the chain stays empty, but it is still trimmed
  // and gets its completion handler.
  const NestingGuard nesting;
  for (pugi::xml_node child = nesting.Allowed() ? element.first_child() : pugi::xml_node(); child;
       child = child.next_sibling()) {
    // Comments and text between the steps are not steps.
    if (child.type() != pugi::node_element) continue;
    ScriptedStepPtr step = Create(child.name());
    // Stage name and stage are set before Load, since a child that loads nested steps passes both
    // on from its own fields.
    step->StageName = StageName;
    step->SetStage(stage_);
    step->Load(child);
    chain.Add(std::move(step));
  }
  chain.Trim();
  chain.AddHandler(StepChain::kCompleted, std::move(onCompleted));
}

void ScriptedStep::LoadNestedChain(const pugi::xml_node& element, StepChain& chain,
                                   CompletionCallback onCompleted) {
  LoadChildren(element, chain, std::move(onCompleted));
  // Releases the outer step's lock as soon as the nested chain starts; otherwise it would last
  // until the outer step finishes, through every nested step. Finish sends the unlock again later.
  chain.AddHandler(StepChain::kStarted, CompletionCallback::Of(this, &ScriptedStep::UnlockInput));
}

// The match is exact and case-sensitive; any other text, empty included, means no lock.
int ScriptedStep::ParseLockMode(const std::string& text) {
  if (text == kLockWord) return 1;
  if (text == kLockWithIndicatorWord) return 2;
  return 0;
}

bool ScriptedStep::IsFightRunning() { return StepHooks::Current().IsFightRunning(); }

int ScriptedStep::GetTypeIndex(const char* elementName) {
  const int kind = elementName == nullptr ? 0 : script_names::StepKind(elementName);
  if (kind == 0) Log::WarningFormat("Unknown step element: '{0}'", elementName ? elementName : "<null>");
  return kind;
}

// Never returns null. A number outside 1 to 118, a missing entry, an empty constructor and a
// constructor that returns null all end in the plain step, so callers use the result unchecked. An
// unknown element name arrives as 0 and takes the same path.
std::unique_ptr<ScriptedStep> ScriptedStep::CreateByIndex(int kind) {
  auto& table = KindTable();
  auto it = table.find(kind);
  if (kind >= 1 && kind <= 118 && it != table.end() && it->second) {
    std::unique_ptr<ScriptedStep> step = it->second();
    if (step) return step;
  }
  Log::ErrorFormat("No step kind: {0}", kind);
  return std::make_unique<ScriptedStep>();
}

std::unique_ptr<ScriptedStep> ScriptedStep::Create(const char* elementName) {
  return CreateByIndex(GetTypeIndex(elementName));
}

void ScriptedStep::RegisterKind(int kind, Constructor constructor) {
  if (kind < 1 || kind > 118) {
    Log::ErrorFormat("Step kinds are 1 to 118, not {0}", kind);
    return;
  }
  KindTable()[kind] = std::move(constructor);
}
void ScriptedStep::UnregisterKind(int kind) { KindTable().erase(kind); }
bool ScriptedStep::IsKindRegistered(int kind) { return KindTable().contains(kind); }

}  // namespace riposte
