#pragma once
// The events of a move: applied at a frame or on a trigger, to the fighter of their side.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/body_anchor.h"

namespace riposte {

class MoveEvent;
class CounterAction;
class IndicatorAction;

// The fighter's handlers of the event kinds; the fight implements them.
class EventTarget {
 public:
  virtual ~EventTarget() = default;
  virtual void OnUnhandledEvent(MoveEvent& event);  // logs the kind code
  virtual void OnSpawn(MoveEvent& event) { OnUnhandledEvent(event); }
  virtual void OnNamedSignal(MoveEvent& event) { OnUnhandledEvent(event); }
  virtual void OnCallback() {}
  virtual void OnFlagSignal(MoveEvent& event) { OnUnhandledEvent(event); }
  virtual void OnSprite(MoveEvent& event) { OnUnhandledEvent(event); }
  virtual void OnNamedEvent(MoveEvent& event) { OnUnhandledEvent(event); }
  virtual void OnFiltered(MoveEvent& event) { OnUnhandledEvent(event); }
  virtual void OnFourValues(MoveEvent& event) { OnUnhandledEvent(event); }
  // A hit effect's parameter block (kind 9).
  virtual void OnHitEffect(MoveEvent& event) { OnUnhandledEvent(event); }
  // The fighter actions of fighter_actions.h.
  virtual void OnCounterAction(CounterAction& action);
  virtual void OnIndicatorAction(IndicatorAction& action);
  // Sound: the fighter's definition text and the named playback.
  virtual std::string DefinitionText() const { return {}; }
  virtual void PlaySound(const std::string& /*name*/) {}
};

struct MoveEventTiming {
  int mode = 0;  // 0 at a frame, 1 on a trigger
  int frame = 0;
  int triggerCode = 0;
};

class MoveEvent {
 public:
  using Factory = std::function<std::shared_ptr<MoveEvent>(pugi::xml_node element)>;

  explicit MoveEvent(int kind) : kind_(kind) {}
  virtual ~MoveEvent() = default;

  // The event named by the element (16 names, then the three fighter actions), or null after
  // an error line.
  static std::shared_ptr<MoveEvent> Create(pugi::xml_node element);
  // Constructors of the slots whose classes live above (by slot index 0..15); until one is
  // registered the slot makes a plain event of its kind.
  static void RegisterSlot(int slot, Factory factory);
  static void ClearSlots();

  void Load(pugi::xml_node element);
  virtual void Apply(EventTarget& fighter) { fighter.OnUnhandledEvent(*this); }

  int GetKind() const { return kind_; }
  int GetSide() const { return side_; }
  const MoveEventTiming& GetTiming() const { return timing_; }
  EventTarget* GetCurrentFighter() const { return current_; }
  void SetCurrentFighter(EventTarget* fighter) { current_ = fighter; }
  bool IsAtFrame(int frame) const { return timing_.mode == 0 && timing_.frame == frame; }
  bool IsOnTrigger(int code) const { return timing_.mode == 1 && timing_.triggerCode == code; }

 protected:
  // Sets itself as the fighter's current fighter around the call.
  template <class F>
  void WithCurrent(EventTarget& fighter, F&& raise) {
    current_ = &fighter;
    raise();
    current_ = nullptr;
  }

 private:
  int kind_;
  MoveEventTiming timing_;
  EventTarget* current_ = nullptr;
  int side_ = 1;
};

// A slot whose class is not registered.
class PlainEvent : public MoveEvent {
 public:
  PlainEvent(int kind, pugi::xml_node element) : MoveEvent(kind) { Load(element); }
};

// Kind 11 (the "move" element): the base fields and the presentation record it carries to the
// fight view.
class MoveRecordEvent : public MoveEvent {
 public:
  struct Detail {
    int Value = 0;
    float Amount = 0.0f;
  };
  explicit MoveRecordEvent(pugi::xml_node element);
  const std::shared_ptr<Detail>& GetDetail() const { return detail_; }
  const Detail& GetPresentation() const { return *detail_; }

 private:
  std::shared_ptr<Detail> detail_;
};
using PresentationEffectDef = MoveRecordEvent;

struct SpawnPart {
  pugi::xml_node element;  // valid while the document is held; readers take the texts
  std::string object;
  std::string at;
};

class SpawnEvent : public MoveEvent {
 public:
  explicit SpawnEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override { fighter.OnSpawn(*this); }
  const std::string& GetName() const { return name_; }
  const std::string& GetKey() const { return key_; }
  const std::vector<SpawnPart>& GetParts() const { return parts_; }

 private:
  std::string name_;
  std::string key_;
  std::vector<SpawnPart> parts_;
};

class NamedSignalEvent : public MoveEvent {
 public:
  explicit NamedSignalEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override;
  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
};

class CallbackEvent : public MoveEvent {
 public:
  explicit CallbackEvent(pugi::xml_node element) : MoveEvent(1) { Load(element); }
  void Apply(EventTarget& fighter) override { fighter.OnCallback(); }
};

class FlagSignalEvent : public MoveEvent {
 public:
  explicit FlagSignalEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override;
  bool GetFlag() const { return flag_; }

 private:
  bool flag_ = false;
};

class FilteredEvent : public MoveEvent {
 public:
  explicit FilteredEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override { fighter.OnFiltered(*this); }
  bool Matches(const std::string& name) const { return noFilter || name == filter; }
  std::string name;
  bool noFilter = true;
  std::string filter;
  bool flag = false;
  float factor = 1.0f;
};

class SpriteEvent : public MoveEvent {
 public:
  explicit SpriteEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override;
  void Bind(const AnchorSkeleton* skeleton, bool slot_flag, const AnchorNode* value,
            bool per_fighter, const void* fighter_key);
  void ResetBindings();
  void SetAnchorFlag(bool value) { anchorFlag = value; }
  std::string name;
  std::string spriteName;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  bool firstFlag = false;
  bool secondFlag = false;
  BodyAnchor anchor;
  bool anchorFlag = false;
  int anchorNumber = -1;
  AnchorPair anchorPair;
};

class FourValueEvent : public MoveEvent {
 public:
  explicit FourValueEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override { fighter.OnFourValues(*this); }
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class SoundEvent : public MoveEvent {
 public:
  explicit SoundEvent(pugi::xml_node element);
  // Plays one name at random for every fighter, or for those whose definition text is the
  // filter.
  void Apply(EventTarget& fighter) override;
  std::vector<std::string> soundNames;
  std::string filter;
  bool anyFighter = true;
};

class NamedEvent : public MoveEvent {
 public:
  explicit NamedEvent(pugi::xml_node element);
  void Apply(EventTarget& fighter) override;
  std::string name;
};

}  // namespace riposte
