#pragma once
// Controls made of a label: the entry control base with its keyed entries and five events, a
// label with two arrows at its text's edges, selectors that cycle aliases or step a value, a
// badge for something not seen yet, an info box that sizes itself to its title and body, and
// the pop-up label that goes away after its time or on any key.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/label_alias.h"

namespace riposte {

// A keyed entry of an entry control.
struct ControlEntry {
  int32_t id = 0;
  std::string alias;
};

// The id a selection looks for, made with its control and reused by every selection.
struct EntryLookup {
  int32_t id = 0;
  bool HasId(const ControlEntry& entry) const { return entry.id == id; }
};

class EntryControl : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> target;
  std::vector<ControlEntry> entries;
  EntryLookup lookup;

  // The predicate that selects by id: true for an entry whose id is the captured one.
  static std::function<bool(const ControlEntry&)> HasId(int32_t id);
  // The first entry of that id; nothing selected (-1) when none has it.
  void SelectById(int32_t id);
  int32_t SelectedIndex() const { return selected_; }
  const ControlEntry* Selected() const;
  void Show();
  void Hide();

  // Shown, hidden, selected, and two of the controls' own.
  engine::Event<>& Event1() { return event1_; }
  engine::Event<>& Event2() { return event2_; }
  engine::Event<>& Event3() { return event3_; }
  engine::Event<>& Event4() { return event4_; }
  engine::Event<>& Event5() { return event5_; }

 private:
  int32_t selected_ = -1;
  engine::Event<> event1_, event2_, event3_, event4_, event5_;
};

// A label with an arrow at each edge of its text.
class SelectorControl : public EntryControl {
 public:
  static constexpr float kNudgeSeconds = 0.08f;
  engine::Ref<engine::Transform> leftArrow;
  engine::Ref<engine::Transform> rightArrow;
  engine::Ref<LabelAlias> label;

  void SetAlias(const std::string& alias);
  void PlaceArrows();
  void Nudge();
  void NudgeLeft();
  void NudgeRight();
  void OnEnable() override;
  void OnDisable() override;
};

class TextSlot : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPlaceholder = "-";
  engine::Ref<LabelAlias> label;
  void SetText(const std::string& text);
  void Clear();
};

// Cycles its label through a list of aliases; the indicator is told the index.
class OptionCycler : public SelectorControl {
 public:
  std::vector<std::string> options;
  std::function<void(int32_t)> indicator;
  int32_t index = 0;
  engine::Ref<LabelAlias> optionLabel;
  // Delta between -count and count.
  void Step(int32_t delta);
};

// Steps a value between 0 and 1.
class ValueStepper : public SelectorControl {
 public:
  std::function<float()> getValue;
  std::function<void(float)> setValue;
  std::function<void(float)> display;
  void Set(float x);
  void Step(float dx);
};

// What the saved settings tell about texts the player has seen.
class SeenTexts {
 public:
  virtual ~SeenTexts() = default;
  virtual bool HasSeen(const std::string& key) const { (void)key; return false; }
  virtual void MarkSeen(const std::string& key) { (void)key; }
  // The installed one (`UiHosts::seenTexts`); the default: nothing seen.
  static std::shared_ptr<SeenTexts> Current();
};

class SeenBadgeLabel : public SelectorControl {
 public:
  std::string seenKey;
  std::string seenAlias;
  std::string unseenAlias;
  engine::Ref<engine::GameObject> badge;
  void OnEnable() override;
  void Select(int32_t id);
};

class InfoBox : public engine::MonoBehaviour {
 public:
  // A body text holding none of these (and no block marker) is an alias and gets wrapped.
  static constexpr const char* kSecondSeparator = " ";
  static constexpr const char* kThirdSeparator = "\n";

  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::GameObject> backdrop;
  engine::Ref<LabelAlias> title;
  engine::Ref<LabelAlias> body;
  engine::Ref<engine::RectTransform> tail;
  engine::Ref<engine::VerticalLayoutGroup> layout;
  float adjustedSpacingFactor = 1.0f;
  float bodySpacing = 0.0f;
  bool flipped = false;

  // An alias body is shown through a one-block template.
  static std::string BodyTemplate(const std::string& bodyText);
  void SetContent(const std::string& titleAlias, const std::string& bodyText, int titleSize, int bodySize,
                  engine::TextAnchor alignment);
  void Layout();
  void Setup(float width, float height);
  void Show(float width, float height);
  void Flip();
  void Unflip();
};

class PopupLabel : public InfoBox {
 public:
  float lifetime = 3.0f;
  static engine::Ref<PopupLabel> Spawn(const engine::Ref<engine::GameObject>& prefab,
                                       const engine::Ref<engine::Transform>& parent, float x, float y, float z,
                                       float lifetime, float width, float height);
  void SetAlias(const std::string& alias);
  void SetText(const std::string& text);
  void Update() override;
};

}  // namespace riposte
