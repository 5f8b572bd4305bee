#pragma once
// One message of the clan chat: its text in a bubble chosen by the message kind and sized to the
// text, and how long ago it was sent, following the server clock (the event hub's key 0, about
// once a second) and the language. OnlineSwitch beside it shows one of two state objects and
// runs the chat panel's online toggle. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/event_behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "ui/text/label_alias.h"

namespace riposte {

// A chat message: kind 0, 1 or 2, its text and when it was sent (server ms since 1970).
struct ChatMessage {
  int kind = 0;
  std::string text;
  int64_t time = -1;
};

class FeedMessage;

// The base of the clan chat's line views.
class ChatLineView : public engine::MonoBehaviour {};

// The bubble a chat row puts its message in; a bubble prefab's component.
class ChatBubble : public ChatLineView {
 public:
  virtual void Set(const ChatMessage& message) { shown = message; }
  ChatMessage shown;
};

// A system line of the clan feed: its caption shows the alias every such line carries, in the
// player's language. Any other record leaves the caption as it is.
class SystemMessageLineView : public ChatLineView {
 public:
  engine::Ref<LabelAlias> caption;
  void Setup(const FeedMessage* record);
};

class ChatMessageRow : public engine::MonoBehaviour {
 public:
  static constexpr const char* kHoursAlias = "chat_hours";
  static constexpr const char* kMinutesAlias = "chat_minutes";
  static constexpr const char* kAgoAlias = "chat_ago";
  static constexpr const char* kJustNowAlias = "chat_just_now";
  static constexpr const char* kSeparator = " ";
  // The text's height that the bubble prefab already holds.
  static constexpr float kBaseTextHeight = 40.0f;

  engine::Ref<engine::Graphic> textGraphic;
  engine::Ref<engine::Text> messageText;
  engine::Ref<LabelAlias> timeLabel;
  // Bubble templates for kinds 1, 2 and 0, in this order.
  std::array<engine::Ref<engine::GameObject>, 3> bubbleTemplates;
  engine::Ref<engine::Transform> contentParent;
  std::string hoursAlias = kHoursAlias;
  std::string minutesAlias = kMinutesAlias;
  std::string agoAlias = kAgoAlias;
  std::string justNowAlias = kJustNowAlias;
  engine::Ref<ChatBubble> bubble;
  int64_t messageTime = -1;
  int shownHours = -1;
  int shownMinutes = -1;
  ChatMessage message;

  void Set(const ChatMessage& value);
  // The text and the bubble anew, the size kept.
  void Update(const ChatMessage& value);
  engine::Color TextColour() const;
  void SetTextColour(const engine::Color& colour);
  void RefreshTimeLabel();
  // Forgets the shown time, as a language or style change asks, and refreshes.
  void RefreshAfterLanguage();

  // The label's text for a message this old: empty for one more than 999 ms ahead.
  struct Age {
    int hours = 0;
    int minutes = 0;
    bool later = false;  // more than 999 ms in the future: nothing shown
  };
  static Age AgeOf(int64_t ageMs);
  std::string TimeText(int64_t ageMs) const;

 protected:
  void OnDestroy() override;

 private:
  void OnSecond(HubEvent&);
  void Subscribe();
  bool subscribed_ = false;
};

// The chat panel's online switch: one of two state objects shown, a click runs the toggle.
class OnlineSwitch : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> firstState;
  engine::Ref<engine::GameObject> secondState;
  // The panel's online toggle; none without a panel.
  std::function<void()> toggle;

  void ShowFirst();
  void ShowSecond();
  void Click();
};

}  // namespace riposte
