/*
 * Keeps one row object per shown feed message and updates the rows as the feed reports changes.
 * Bind drops the old subscription, clears the rows, subscribes a listener to the page's channel
 * and adds the messages already held. From then on the listener forwards the feed's calls to
 * AddRow, ChangeRow, RemoveRow and ClearRows. Rows are matched to messages by position, so the
 * order of rows_ has to follow the channel's.
 */
#include "online/lobby/lobby_message_list.h"

#include "online/internal/chat_message_row.h"
#include "online/lobby/lobby_page.h"
#include "online/lobby/lobby_sources.h"
#include "online/lobby/raid_lobby.h"
#include "online/lobby/raid_notice_row.h"
#include "online/online_records.h"
#include "rules/feed_store.h"

namespace riposte {

// Stands between the feed and the list, so the feed holds no pointer to the list itself. Unbind
// clears list_, after which each call does nothing.
class LobbyMessageList::Listener : public FeedListener {
 public:
  explicit Listener(LobbyMessageList* list) : list_(list) {}
  void OnAdded(const FeedMessagePtr& message) override {
    if (list_) list_->AddRow(message);
  }
  void OnChanged(const FeedMessagePtr& message) override {
    if (list_) list_->ChangeRow(message);
  }
  void OnRemoved(int position) override {
    if (list_) list_->RemoveRow(position);
  }
  void OnCleared() override {
    if (list_) list_->ClearRows();
  }
  LobbyMessageList* list_;
};

void LobbyMessageList::Bind(LobbyPage* page) {
  // Has to run before channel_ and feed_ change, since it unsubscribes with the old values.
  Unbind();
  if (!page) return;
  page_ = page;
  channel_ = page->Type();
  feed_ = LobbySources::Feed();
  ClearRows();
  if (!feed_) return;
  listener_ = std::make_shared<Listener>(this);
  feed_->Subscribe(channel_, listener_);
  if (const auto* messages = feed_->GetChannel(channel_)) {
    // A copy: adding a row tells the lobby, which may read the channel again.
    const auto held = *messages;
    for (const auto& message : held) AddRow(message);
  }
}

void LobbyMessageList::Unbind() {
  if (feed_ && listener_) feed_->Unsubscribe(channel_, listener_.get());
  // The listener is shared, so another holder may outlive this reset; cutting the pointer keeps it
  // from calling a list that is gone.
  if (listener_) listener_->list_ = nullptr;
  listener_.reset();
  feed_ = nullptr;
}

void LobbyMessageList::OnDestroy() { Unbind(); }

size_t LobbyMessageList::RowCount() const { return rows_.size(); }

namespace {

void LobbyMessageListShow(const engine::Ref<engine::GameObject>& row,
                          const FeedMessagePtr& message) {
  const auto* entry = dynamic_cast<const ChatEntry*>(message.get());
  if (!row || !entry) return;
  // A notice row takes the message alone. Otherwise the chat and system line components are each
  // filled if present, so a row carrying both gets both.
  if (auto notice = row->GetComponent<RaidNoticeRow>()) {
    notice->Fill(message.get());
    return;
  }
  if (auto chat = row->GetComponent<ChatMessageRow>()) chat->Set(ChatMessage{entry->Kind(), entry->message, entry->time});
  if (auto line = row->GetComponent<SystemMessageLineView>()) line->Setup(message.get());
}

}  // namespace

void LobbyMessageList::AddRow(const FeedMessagePtr& message) {
  const auto* entry = dynamic_cast<const ChatEntry*>(message.get());
  if (!entry) return;
  const bool notice = dynamic_cast<const RaidNotice*>(entry) != nullptr;
  const bool system = dynamic_cast<const SystemMessage*>(entry) != nullptr;
  // A notice uses its own template with no fallback, while a system message falls back to the chat
  // template when it has none.
  const auto& prefab = notice ? noticeRowPrefab : (system && systemRowPrefab ? systemRowPrefab : chatRowPrefab);
  const auto parent = rowParent ? rowParent : transform();
  engine::Ref<engine::GameObject> row;
  if (prefab) {
    row = engine::Object::Instantiate(prefab, parent, false);
    row->SetActive(true);
    LobbyMessageListShow(row, message);
  }
  // Stored even when there was no template and the row is null, so the message still takes up its
  // position for later changes and removals.
  rows_.push_back(row);
  // Told after the row is stored, so RowCount already includes it.
  if (page_ && page_->Lobby()) page_->Lobby()->OnUnreadChanged(page_->Type());
}

void LobbyMessageList::ChangeRow(const FeedMessagePtr& message) {
  if (!feed_) return;
  const auto* messages = feed_->GetChannel(channel_);
  if (!messages) return;
  // Finds the message by pointer, not by content, and refills the row at the same index. The
  // double bound covers a channel and a row list of different lengths.
  for (size_t i = 0; i < messages->size() && i < rows_.size(); ++i) {
    if ((*messages)[i] == message) LobbyMessageListShow(rows_[i], message);
  }
}

void LobbyMessageList::RemoveRow(int position) {
  // With three rows, positions 0 to 2 are valid; -1 and 3 are ignored. The sign is tested first
  // because the cast would turn a negative into a huge number.
  if (position < 0 || static_cast<size_t>(position) >= rows_.size()) return;
  if (auto row = rows_[static_cast<size_t>(position)]) engine::Object::Destroy(row);
  rows_.erase(rows_.begin() + position);
}

void LobbyMessageList::ClearRows() {
  for (const auto& row : rows_) {
    if (row) engine::Object::Destroy(row);
  }
  rows_.clear();
}

}  // namespace riposte
