#include "online/internal/chat_message_row.h"

#include "foundation/event_hub.h"
#include "online/online_records.h"
#include "online/online_session.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/localization.h"
#include "ui/text/server_text.h"

namespace riposte {
namespace {

constexpr int64_t kHourMs = 3600000;
constexpr int64_t kAheadMs = 999;

}  // namespace

void SystemMessageLineView::Setup(const FeedMessage* record) {
  const auto* line = dynamic_cast<const SystemMessage*>(record);
  if (!line || !caption) return;
  caption->SetAlias(line->sender);
}

ChatMessageRow::Age ChatMessageRow::AgeOf(int64_t ageMs) {
  Age age;
  if (ageMs < -kAheadMs) {
    age.later = true;
    return age;
  }
  const int64_t hours = ageMs / kHourMs;
  const int64_t seconds = ageMs / 1000 - hours * 3600;
  age.hours = static_cast<int>(hours);
  age.minutes = static_cast<int>(seconds / 60);
  return age;
}

std::string ChatMessageRow::TimeText(int64_t ageMs) const {
  const Age age = AgeOf(ageMs);
  if (age.later) return {};
  const int64_t seconds = ageMs / 1000 - static_cast<int64_t>(age.hours) * 3600;
  std::string text;
  std::string tail = justNowAlias;
  if (ageMs > kHourMs - 1) {
    text += engine::FormatInt(age.hours) + Localization::Get(hoursAlias) + kSeparator;
    tail = agoAlias;
  }
  if (seconds >= 60) {
    text += engine::FormatInt(age.minutes) + Localization::Get(minutesAlias) + kSeparator;
    tail = agoAlias;
  }
  return text + Localization::Get(tail);
}

void ChatMessageRow::Set(const ChatMessage& value) {
  message = value;
  messageTime = value.time;
  float extra = 0.0f;
  if (messageText) {
    ServerText::Show(*messageText, value.text);
    extra = messageText->preferredHeight() - kBaseTextHeight;
  }
  // Templates for kinds 1, 2 and 0; a kind-2 message is its bubble alone.
  engine::Ref<engine::GameObject> chosen;
  if (value.kind == 1) chosen = bubbleTemplates[0];
  if (value.kind == 2) {
    chosen = bubbleTemplates[1];
    if (messageText) messageText->gameObject()->SetActive(false);
  }
  if (value.kind == 0) chosen = bubbleTemplates[2];
  if (chosen) {
    const engine::Ref<engine::Transform> parent = contentParent ? contentParent : transform();
    auto copy = engine::Object::Instantiate(chosen, parent, false);
    bubble = copy ? copy->GetComponent<ChatBubble>() : nullptr;
    if (copy) {
      copy->SetActive(true);
      copy->transform()->SetAsLastSibling();
    }
    if (bubble) {
      bubble->Set(value);
      auto bubbleRect = engine::RefCast<engine::RectTransform>(bubble->transform());
      auto rowRect = engine::RefCast<engine::RectTransform>(transform());
      if (bubbleRect && rowRect) {
        engine::Vector2 size = bubbleRect->sizeDelta();
        size.y += extra;
        bubbleRect->set_sizeDelta(size);
        rowRect->set_sizeDelta(size);
      }
    }
  }
  Subscribe();
  RefreshTimeLabel();
}

void ChatMessageRow::Update(const ChatMessage& value) {
  message = value;
  messageTime = value.time;
  if (messageText) ServerText::Show(*messageText, value.text);
  if (bubble) bubble->Set(value);
  RefreshTimeLabel();
}

engine::Color ChatMessageRow::TextColour() const {
  return textGraphic ? textGraphic->color() : engine::Color::white();
}

void ChatMessageRow::SetTextColour(const engine::Color& colour) {
  if (textGraphic) textGraphic->set_color(colour);
}

void ChatMessageRow::RefreshTimeLabel() {
  if (messageTime < 0 || !timeLabel) return;
  const int64_t age = OnlineClient::ServerNowMs() - messageTime;
  const Age shown = AgeOf(age);
  if (shown.later) return;
  if (shown.hours == shownHours && shown.minutes == shownMinutes) return;
  shownHours = shown.hours;
  shownMinutes = shown.minutes;
  const std::string text = TimeText(age);
  if (!text.empty() && text != timeLabel->GetText()) timeLabel->SetText(text);
}

void ChatMessageRow::RefreshAfterLanguage() {
  shownHours = -1;
  shownMinutes = -1;
  RefreshTimeLabel();
}

void ChatMessageRow::OnSecond(HubEvent&) { RefreshTimeLabel(); }

void ChatMessageRow::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  if (auto hub = EventHub::Instance()) hub->AddListener(0, EventBehaviour::Listener::Of(this, &ChatMessageRow::OnSecond));
  Localization::LanguageChanged().Add(this, &ChatMessageRow::RefreshAfterLanguage);
}

void ChatMessageRow::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (auto hub = EventHub::Instance()) hub->RemoveListener(0, EventBehaviour::Listener::Of(this, &ChatMessageRow::OnSecond));
  Localization::LanguageChanged().Remove(this, &ChatMessageRow::RefreshAfterLanguage);
}

void OnlineSwitch::ShowFirst() {
  if (firstState) firstState->SetActive(true);
  if (secondState) secondState->SetActive(false);
}

void OnlineSwitch::ShowSecond() {
  if (firstState) firstState->SetActive(false);
  if (secondState) secondState->SetActive(true);
}

void OnlineSwitch::Click() {
  if (toggle) toggle();
}

}  // namespace riposte
