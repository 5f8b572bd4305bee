#pragma once
// The rows of one channel of the clan feed inside a lobby page's chat panel: chat lines as chat
// message rows (system lines under their caption), raid notices as raid notice rows, in the channel's order. Each new row tells the
// lobby, which marks the page read or counts it on the handle.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace riposte {

class FeedMessage;
class FeedStore;
class LobbyPage;

// The rows of one channel of the clan feed, in the content of a chat panel: chat lines as chat
// message rows (system lines under their caption), raid notices as raid notice rows. Each new row tells the lobby.
class LobbyMessageList : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "LobbyMessageList"; }
  engine::Ref<engine::Transform> rowParent;
  // Row templates: a chat line, a system line (a chat line when absent) and a raid notice.
  engine::Ref<engine::GameObject> chatRowPrefab;
  engine::Ref<engine::GameObject> systemRowPrefab;
  engine::Ref<engine::GameObject> noticeRowPrefab;

  void Bind(LobbyPage* page);
  void Unbind();
  int Channel() const { return channel_; }
  size_t RowCount() const;
  void OnDestroy() override;

  void AddRow(const std::shared_ptr<FeedMessage>& message);
  void ChangeRow(const std::shared_ptr<FeedMessage>& message);
  void RemoveRow(int position);
  void ClearRows();

 private:
  class Listener;
  LobbyPage* page_ = nullptr;
  FeedStore* feed_ = nullptr;
  int channel_ = 0;
  std::shared_ptr<Listener> listener_;
  std::vector<engine::Ref<engine::GameObject>> rows_;
};

}  // namespace riposte
