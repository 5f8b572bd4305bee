#include "app/quest_step_hooks.h"

#include <memory>
#include <utility>

#include "core/base/file_paths.h"
#include "device/file_utils.h"
#include "online/online_session.h"
#include "platform/engine/assets.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_format.h"
#include "rules/rules_services.h"
#include "screens/card_view.h"
#include "services/event_journal.h"
#include "services/video_controller.h"

namespace riposte::app {

void GameStepHooks::ShowCard(std::function<void()> onClosed) {
  // A card that cannot be made calls back at once; one destroyed unclosed still calls back.
  CardView::Create(CardView::Callback(std::move(onClosed)));
}

void GameStepHooks::RefreshScreenPanels() {
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHub();
}

void GameStepHooks::AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields) {
  EventJournal::Instance().Add(kind, std::move(fields));
}

bool GameStepHooks::IsVideoPlaying() {
  engine::Ref<VideoController> controller = VideoController::Instance();
  return controller && controller->IsPlaying();
}

bool GameStepHooks::PlayVideo(const std::string& id, std::function<void()> onEnd) {
  // The step has checked that the id is a plain name.
  std::string cached = FilePaths::GetCacheFile3();
  if (!cached.empty() && cached.back() != '/') cached += '/';
  cached += engine::Format(kVideoFileFormat, id);
  if (FileUtils::Exists(cached)) {
    VideoController::Create()->Play(cached, nullptr, std::move(onEnd));
    return true;
  }
  engine::Ref<engine::VideoClip> clip = engine::Resources::Load<engine::VideoClip>(std::string(kVideoFolder) + id);
  if (!clip) return false;
  VideoController::Create()->Play({}, clip, std::move(onEnd));
  return true;
}

void GameStepHooks::StopVideo() { VideoController::Destroy(); }

void GameStepHooks::SetFirstSelection(const std::string& id) { PlayerState::SetFirstSelection(id, true); }

void InstallStepHooks() { StepHooks::Install(std::make_shared<GameStepHooks>()); }

}  // namespace riposte::app
