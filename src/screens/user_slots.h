#pragma once
// The numbered user slots: a selector that shows one saved user's slot text and marks the
// current user, and the list of them that fills each slot from the saved users.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "screens/user_slot_document.h"
#include "ui/widgets/selectors.h"

namespace riposte {

class UserSlotButton : public SelectorControl {
 public:
  // Arrows further out than these are hidden once the slot has been laid out.
  static constexpr float kRightArrowLimit = 270.0f;
  static constexpr float kLeftArrowLimit = -300.0f;

  engine::Ref<engine::GameObject> highlight;
  engine::Ref<LabelAlias> numberLabel;
  engine::Color highlightColour{1.0f, 0.85f, 0.3f, 1.0f};
  engine::Color normalColour{1.0f, 1.0f, 1.0f, 1.0f};
  int highlightSize = 34;
  int normalSize = 28;

  void SetHighlighted(bool on);
  // Highlighted when i is the current user's index and that user is saved; the number shows
  // i + 1.
  void Refresh(int i);
  void Start() override;
  bool ArrowsChecked() const { return arrowsChecked_; }

 private:
  engine::Routine HideFarArrows();
  bool arrowsChecked_ = false;
};

class UserSlotList : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<UserSlotButton>> slots;

  void OnEnable() override;
  // Texts and numbers of every slot; the current user's slot marked, or the chosen one while a
  // choice by keys is under way.
  void Refresh();
  // The choice by keys: it starts on the current user's slot (the first when that is no slot),
  // moves skip slots that are gone or hidden and wrap, and ending it marks the current user's
  // slot again. Without a shown slot no choice starts.
  void BeginChoice();
  void MoveChoice(int delta);
  void EndChoice();
  bool IsChoosing() const { return choosing_; }
  int ChosenSlot() const { return chosen_; }
  // The slot text for user i (the empty text when no such user is saved).
  std::string SlotText(int i) const;
  // Reads the user-slot document of the data files (bounded, signature-checked); false (logged)
  // keeps the built-in texts.
  bool LoadDocument();
  const UserSlotTexts& Texts() const { return texts_; }
  void SetTexts(UserSlotTexts texts) { texts_ = std::move(texts); }
  pugi::xml_node SlotDocument() const { return document_.child(user_slot_names::kRoot).child(user_slot_names::kSlots); }

 private:
  bool Usable(int i) const;
  void MarkChosen();

  UserSlotTexts texts_;
  pugi::xml_document document_;
  bool choosing_ = false;
  int chosen_ = 0;
};

}  // namespace riposte
