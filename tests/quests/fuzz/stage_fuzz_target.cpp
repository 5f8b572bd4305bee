// Fuzz entry of the stage reader: every stage of any stage document is read, registered with the
// runtime, fired, run, cancelled and restored, never crashing or hanging; then each stage is
// started on its own over a blank profile and the recording hooks, which answer every wait
// they hold for a bounded number of frames. The grid cells of the same document go through
// their reader too, and the document is read as a saved list of screen notes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "content/config/grid_cell_record.h"
#include "platform/engine/player_loop.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/quest_hosts.h"
#include "quests/script_runtime.h"
#include "quests/internal/steps/builtin_steps.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/widgets/screen_note_list.h"

namespace riposte::testing {

namespace {

constexpr int kStageLimit = 16;
constexpr int kFrames = 8;

// Answers what the hooks hold, as the screens would a frame later.
void AnswerWaits(RecordingStepHooks& hooks) {
  for (std::size_t i = 0; i < hooks.cards.size(); ++i) hooks.CloseCard(i);
  for (std::size_t i = 0; i < hooks.downloads.size(); ++i) hooks.AnswerDownload(i, false);
  hooks.EndVideo();
  hooks.screenChanged.Invoke(hooks.currentScreen);
}

void RunEachStage(const pugi::xml_document& document) {
  pugi::xml_document profileDocument;
  GameData::SetProfile(std::make_shared<PlayerProfile>(profileDocument.append_child("User")));
  auto hooks = std::make_shared<RecordingStepHooks>();
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
  ScriptRuntime& runtime = ScriptRuntime::Instance();
  int count = 0;
  for (pugi::xml_node stage : document.document_element().children("stage")) {
    if (++count > kStageLimit) break;
    runtime.AddByType(std::make_unique<QuestStage>(stage, "fuzz.xml"));
  }
  // Stages a step loads meanwhile are not started here.
  std::vector<QuestStage*> loaded;
  for (const auto& stage : runtime.AllStages) loaded.push_back(stage.get());
  for (QuestStage* stage : loaded) {
    if (stage->State != 1) stage->Start(std::make_shared<StageVariables>());
    for (int frame = 0; frame < kFrames; ++frame) {
      AnswerWaits(*hooks);
      if (runtime.Pending || runtime.HasQueued()) runtime.RunQueue();
    }
  }
  ScriptRuntime::DestroyInstance();
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
  GameData::SetProfile(nullptr);
}

}  // namespace

int FuzzStageFile(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  pugi::xml_document document;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!GameData::ParseDefinitionsText(text, "fuzz", document)) return 0;
  int cells = 0;
  for (pugi::xml_node cell : document.document_element().children(grid_cell_names::kCell)) {
    if (++cells > 64) break;
    const GridCellRecord record(cell);
    if (record.mode != 1 && !record.linkTexts[3].empty()) std::abort();
  }
  // The same document as a saved list of screen notes.
  ScreenNoteList::ResetForTests();
  ScreenNoteList::Instance().Bind(document.document_element(), [] {});
  if (ScreenNoteList::Instance().Notes().size() > 256) std::abort();
  ScriptedStep::RegisterBuiltInKinds();
  ScriptRuntime& runtime = ScriptRuntime::Instance();
  int count = 0;
  for (pugi::xml_node stage : document.document_element().children("stage")) {
    if (++count > 64) break;
    runtime.AddByType(std::make_unique<QuestStage>(stage, "fuzz.xml"));
  }
  for (int kind : {1, 9, 24, 56}) {
    if (runtime.Fire(kind)) runtime.RunPending();
  }
  for (int i = 0; i < 8 && runtime.Pending; ++i) runtime.RunQueue();
  runtime.CancelByTags({});
  std::vector<QuestStage*> all;
  for (const auto& stage : runtime.AllStages) all.push_back(stage.get());
  runtime.Restore(all);
  ScriptRuntime::DestroyInstance();
  RunEachStage(document);
  ScreenNoteList::ResetForTests();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_STAGE_FILE
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = riposte::testing::FuzzStageFile(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
