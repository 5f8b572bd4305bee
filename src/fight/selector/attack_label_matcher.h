#pragma once
// Tests a fight event against the label of the attack interval the attacker is in and the two
// texts a text-carrying event has. An empty text matches anything.
#include <string>
#include <string_view>

namespace riposte {

class AttackData;

// What the matcher reads of an event: the attacker's current attack (none when its move has
// no attack) at the attacker's frame, and the two texts when the event carries them.
struct AttackLabelEvent {
  AttackLabelEvent(const AttackData* attack_, int frame_) : attack(attack_), frame(frame_) {}
  AttackLabelEvent(const AttackData* attack_, int frame_, std::string_view first,
                   std::string_view second)
      : attack(attack_), frame(frame_), hasTexts(true), firstText(first), secondText(second) {}

  const AttackData* attack = nullptr;
  int frame = -1;
  bool hasTexts = false;
  std::string_view firstText;
  std::string_view secondText;
};

class AttackLabelMatcher {
 public:
  AttackLabelMatcher() = default;
  explicit AttackLabelMatcher(std::string attackLabel, std::string eventText1 = {},
                              std::string eventText2 = {})
      : attackLabel(std::move(attackLabel)),
        eventText1(std::move(eventText1)),
        eventText2(std::move(eventText2)) {}

  // A label asks for an attack whose interval at the frame carries exactly it; a text asks
  // for an event that carries texts, with that text in its place.
  bool Matches(const AttackLabelEvent& event) const {
    return Matches(attackLabel, eventText1, eventText2, event);
  }
  // The same test on texts held elsewhere, for callers that test in the fight tick.
  static bool Matches(std::string_view label, std::string_view text1, std::string_view text2,
                      const AttackLabelEvent& event);

  std::string attackLabel;
  std::string eventText1;
  std::string eventText2;
};

}  // namespace riposte
