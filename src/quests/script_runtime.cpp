/*
 * Owns the loaded stages and runs the queued ones one after another. Fire and StartByName put
 * stages into Queue; Update sees Pending and calls RunQueue, which starts the front stage and
 * returns. When that stage raises its completed event, OnStageCompleted removes it and either sets
 * Pending for the next Update or resets the queue and raises kQueueEmptied. Separately, running_
 * is a stack of started stages, filled by QuestStage::Start and emptied as they finish. Queue,
 * running_ and the lists by kind hold plain pointers into AllStages.
 */
#include "quests/script_runtime.h"

#include <algorithm>

#include "core/screens/screen_manager.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

engine::Ref<ScriptRuntime>& RuntimeInstance() {
  // The reference is allocated and never deleted, so it outlives other static objects at program
  // exit.
  static auto* ref = new engine::Ref<ScriptRuntime>();
  return *ref;
}

bool DevelopmentBuild() { return DiagnosticSwitches::DebugMode(); }

const std::vector<QuestStage*>& EmptyList() {
  static const std::vector<QuestStage*> empty;
  return empty;
}

bool HasList(int kind) { return kind >= 1 && kind <= 60 && kind != 50 && kind != 51; }

}  // namespace

std::string ScriptRuntime::CurrentStepName;

ScriptRuntime& ScriptRuntime::Instance() {
  auto& ref = RuntimeInstance();
  if (!ref) {
    auto go = engine::GameObject::Create(kObjectName);
    ref = go->AddComponent<ScriptRuntime>();
    engine::Object::DontDestroyOnLoad(go);
  }
  return *ref;
}

ScriptRuntime* ScriptRuntime::Existing() { return RuntimeInstance().get(); }

void ScriptRuntime::DestroyInstance() {
  // The game object is fetched first, as it is reached through the reference. The reference is
  // cleared before the destruction, so a stage destroyed from then on gets null from Existing and
  // skips Unregister.
  auto& ref = RuntimeInstance();
  if (!ref) return;
  auto go = ref->gameObject();
  ref->Queue.clear();
  ref->running_.clear();
  ref = nullptr;
  engine::Object::DestroyImmediate(go);
}

// Takes ownership; the returned pointer and those in the lists stay valid as long as the entry in
// AllStages. A stage enters the list of each kind it names, once even if it names the kind twice.
QuestStage* ScriptRuntime::AddByType(QuestStagePtr stage) {
  if (!stage) return nullptr;
  QuestStage* raw = stage.get();
  for (int kind = 1; kind <= 60; ++kind) {
    if (HasList(kind) && raw->HasTrigger(kind)) byKind_[static_cast<std::size_t>(kind)].push_back(raw);
  }
  AllStages.push_back(std::move(stage));
  return raw;
}

const std::vector<QuestStage*>& ScriptRuntime::GetListByType(int kind) const {
  if (!HasList(kind)) {
    Log::ErrorFormat("No stage list for trigger kind {0}", kind);
    return EmptyList();
  }
  return byKind_[static_cast<std::size_t>(kind)];
}

QuestStage* ScriptRuntime::FindByName(const std::string& name) const {
  for (const auto& s : AllStages) {
    if (s->Name == name) return s.get();
  }
  return nullptr;
}

bool ScriptRuntime::IsQueued(const QuestStage* stage) const {
  // A repeatable stage counts as not queued, so it can stand in the queue several times. Others
  // are compared by name, not by pointer.
  if (stage == nullptr || stage->Repeatable) return false;
  for (const QuestStage* q : Queue) {
    if (q->Name == stage->Name) return true;
  }
  return false;
}

bool ScriptRuntime::HasRunnable(int kind) const {
  for (QuestStage* s : GetListByType(kind)) {
    if (!IsQueued(s) && s->ConditionsHold(*Variables)) return true;
  }
  return false;
}

bool ScriptRuntime::Fire(int kind) {
  // A copy: a stage's conditions never change the list, but a queued stage may load others.
  const std::vector<QuestStage*> list = GetListByType(kind);
  bool queued = false;
  for (QuestStage* s : list) {
    if (IsQueued(s)) continue;
    if (s->ConditionsHold(*Variables)) {
      EnqueueStage(s, true);
      queued = true;
    }
  }
  return queued;
}

// There is no IsQueued test here; Fire makes it beforehand. Progress is saved before the stage
// joins the queue, and the size before the push is its index.
bool ScriptRuntime::EnqueueStage(QuestStage* stage, bool sortNow) {
  stage->SaveProgress(Variables);
  stage->QueuePosition = static_cast<int>(Queue.size());
  Enqueue(stage);
  if (sortNow) SortQueue();
  return true;
}

bool ScriptRuntime::StartByName(const std::string& name, bool sortNow) {
  QuestStage* stage = FindByName(name);
  if (stage == nullptr) return false;
  return EnqueueStage(stage, sortNow);
}

void ScriptRuntime::Enqueue(QuestStage* stage) {
  Queue.push_back(stage);
  if (DevelopmentBuild()) QueueNames.push_back(stage->Name);
  const ScreenManager* screens = ScreenManager::Existing();
  const bool inFight = screens != nullptr && screens->GetCurrentScreen() == 5;
  // While a stage runs nothing is set, because OnStageCompleted sets Pending for the next one.
  // During a fight, screen 5, Update does it later.
  if (!Pending && !Running && !inFight) Pending = true;
}

void ScriptRuntime::SortQueue() {
  // Not running first, by descending priority; running stages last. Stable, so equal ones
  // keep their order.
  std::stable_sort(Queue.begin(), Queue.end(), [](const QuestStage* a, const QuestStage* b) {
    // Priorities 5 (running), 1 and 3 become 3, 1, 5. Two running stages must compare as equal, or
    // the ordering would be inconsistent.
    const bool ar = a->State == 1;
    const bool br = b->State == 1;
    if (ar != br) return br;
    if (ar) return false;
    return a->Priority > b->Priority;
  });
  Renumber();
}

void ScriptRuntime::Renumber() {
  for (std::size_t i = 0; i < Queue.size(); ++i) Queue[i]->QueuePosition = static_cast<int>(i);
  if (DevelopmentBuild()) {
    QueueNames.clear();
    for (const QuestStage* s : Queue) QueueNames.push_back(s->Name);
  }
}

// Positions are not updated here; callers run Renumber afterwards. QueueNames is filled in
// development builds alone, hence its own size test.
void ScriptRuntime::RemoveAt(std::size_t position) {
  if (position >= Queue.size()) return;
  Queue.erase(Queue.begin() + static_cast<std::ptrdiff_t>(position));
  if (position < QueueNames.size()) QueueNames.erase(QueueNames.begin() + static_cast<std::ptrdiff_t>(position));
}

EventMap<QuestStage*>::Callback ScriptRuntime::CompletedHandler() {
  return EventMap<QuestStage*>::Callback::Of(this, &ScriptRuntime::OnStageCompleted);
}

void ScriptRuntime::RunQueue() {
  if (Queue.empty()) return;
  Running = true;
  // Cleared before Start, because a stage without steps completes inside Start, and
  // OnStageCompleted may then set Pending again. Stages that cannot start are dropped without
  // their completed event.
  Pending = false;
  while (!Queue.empty()) {
    QuestStage* first = Queue.front();
    if (first != nullptr && first->CanStart()) {
      // The completed event ends the run, also for a stage without a record or without steps.
      first->AddHandler(QuestStage::kCompleted, CompletedHandler());
      // Set before Start for the same reason: if the stage completes at once and the queue is
      // empty, ResetQueue must clear the name last.
      CurrentStageName = first->Name;
      first->Start(Variables);
      return;
    }
    RemoveAt(0);
    Renumber();
  }
  Running = false;
  CurrentStageName.clear();
  Raise(kQueueEmptied, 0);
}

void ScriptRuntime::RunPending() {
  if (Running) return;
  RunQueue();
}

void ScriptRuntime::Update() {
  // A stage queued while a fight was on screen waits for the fight to end, then runs.
  if (!Pending && !Running && !Queue.empty()) {
    const ScreenManager* screens = ScreenManager::Existing();
    if (screens == nullptr || screens->GetCurrentScreen() != 5) Pending = true;
  }
  if (Pending) RunQueue();
  if (DevelopmentBuild()) {
    QuestStage* top = GetTop();
    Inspector = top ? top->GetVariablesInfo() : std::vector<std::string>();
  }
}

// The stage is searched for because SortQueue may have moved it from the front while it ran.
// Running stays true while others wait; Update starts the next one on Pending alone.
void ScriptRuntime::OnStageCompleted(QuestStage* stage) {
  if (stage == nullptr) return;
  stage->RemoveHandler(QuestStage::kCompleted, CompletedHandler());
  const auto it = std::find(Queue.begin(), Queue.end(), stage);
  if (it != Queue.end()) RemoveAt(static_cast<std::size_t>(it - Queue.begin()));
  if (DevelopmentBuild()) {
    Log::InfoFormat("Queued stage finished: {0}", stage->Name);
    History.push_back(stage->Name);
    if (History.size() > static_cast<std::size_t>(kHistoryLimit)) History.erase(History.begin());
  }
  Renumber();
  if (Queue.empty()) {
    // Reset before the event, so a stage queued by a handler is not wiped and finds Running false.
    ResetQueue();
    Raise(kQueueEmptied, 0);
  } else {
    Pending = true;
  }
}

void ScriptRuntime::ResetQueue() {
  Pending = false;
  Running = false;
  CurrentStageName.clear();
  Queue.clear();
  QueueNames.clear();
}

void ScriptRuntime::Register(QuestStage* stage) {
  if (DevelopmentBuild()) {
    for (const QuestStage* s : running_) {
      if (s->Equals(stage)) Log::ErrorFormat("The stage {0} of {1} runs already", stage->Name, stage->Data);
    }
    RegisterTrace.push_back(stage->Data + "|" + stage->Name);
  }
  running_.push_back(stage);
}

// The stack is popped when its top is this stage or one with the same name and data. Another stage
// is left in place, and reported if it is in state 1.
void ScriptRuntime::Unregister(QuestStage* stage) {
  if (running_.empty()) return;
  if (running_.back() == stage || running_.back()->Equals(stage)) {
    running_.pop_back();
    if (!RegisterTrace.empty()) RegisterTrace.pop_back();
    return;
  }
  // A stage that never started (its destructor) leaves quietly.
  if (stage->State != 1) return;
  Log::ErrorFormat("The stage {0} is not the top running stage", stage->Name);
}

const std::string* ScriptRuntime::GetRunningLocal(const std::string& name) const {
  QuestStage* top = GetTop();
  return top ? top->GetLocal(name) : nullptr;
}

void ScriptRuntime::SetRunningLocal(const std::string& value, const std::string& name) {
  QuestStage* top = GetTop();
  if (top == nullptr) {
    Log::Error("No running stage for a stage variable");
    return;
  }
  top->SetLocal(value, name);
}

// The first stage's saved values become Variables before the loop, since the loop hands Variables
// to the checkpoints to save. Sorting once at the end is enough.
bool ScriptRuntime::Restore(const std::vector<QuestStage*>& stages) {
  if (!stages.empty() && stages.front() != nullptr && stages.front()->Record &&
      stages.front()->Record->HasProgress()) {
    Variables = stages.front()->BuildVariables();
  }
  for (QuestStage* s : stages) {
    if (s == nullptr || !s->Record || IsQueued(s)) continue;
    s->SaveProgress(Variables);
    s->QueuePosition = static_cast<int>(Queue.size());
    Enqueue(s);
  }
  SortQueue();
  return true;
}

int ScriptRuntime::CancelByTags(const std::vector<std::string>& tags) {
  int removed = 0;
  // Running stages stay, and empty tags select all the others: with A running and B, C waiting,
  // both are removed and the result is 2. The index stands still after a removal because the next
  // stage has moved into its place.
  for (std::size_t i = 0; i < Queue.size();) {
    QuestStage* s = Queue[i];
    if (s->State == 1 || (!tags.empty() && !s->MatchesTags(tags))) {
      ++i;
      continue;
    }
    if (s->Record) s->Record->ClearProgress();
    s->RemoveHandler(QuestStage::kCompleted, CompletedHandler());
    RemoveAt(i);
    ++removed;
  }
  Renumber();
  if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  return removed;
}

std::string ScriptRuntime::GetHistoryText() const {
  std::string out;
  for (const auto& h : History) out += (out.empty() ? "" : " > ") + h;
  return out;
}

std::string ScriptRuntime::GetQueueText() const {
  std::string out;
  for (const auto& q : QueueNames) out += (out.empty() ? "" : ", ") + q;
  return out;
}

// Reads Queue itself, not QueueNames, so it works in every build. Example: "queue=[A,B] stage=A
// step=dialog running".
std::string ScriptRuntime::DumpState() const {
  std::string out = "queue=[";
  for (std::size_t i = 0; i < Queue.size(); ++i) out += (i ? "," : "") + Queue[i]->Name;
  out += "] stage=" + CurrentStageName + " step=" + CurrentStepName;
  if (Running) out += " running";
  if (Pending) out += " pending";
  return out;
}

}  // namespace riposte
