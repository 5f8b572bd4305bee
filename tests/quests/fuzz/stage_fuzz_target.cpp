// Fuzz entry of the stage reader: every stage of any stage document is read, registered with the
// runtime, fired, run, cancelled and restored, never crashing or hanging. The grid cells of the
// same document go through their reader too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "quests/grid_cell_record.h"
#include "quests/script_runtime.h"
#include "quests/steps/builtin_steps.h"

namespace riposte::testing {

int FuzzStageFile(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  pugi::xml_document document;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!GameData::ParseDefinitionsText(text, "fuzz", document)) return 0;
  int cells = 0;
  for (pugi::xml_node cell : document.document_element().children(grid_cell_names::kCell)) {
    if (++cells > 64) break;
    const GridCellRecord record(cell);
    if (record.mode != 1 && !record.text.empty()) std::abort();
  }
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
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_STAGE_FILE
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzStageFile(data, size);
}
#endif
