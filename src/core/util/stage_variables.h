#pragma once
// The values game code fills before it fires a script trigger, read by the templates and
// conditions of the interface and by the quest-stage runtime (which also saves a few of them
// with a stage's step state).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace riposte {

struct StageVariables {
  struct SubRecord {
    std::string a, b, c;
  };
  // A game-data entry key in its two parts.
  struct EntryKeyParts {
    std::string first;
    std::string second;
  };
  struct OfferRecord {
    std::string title;
    std::string text;
    std::string third;
    int64_t end = 0;  // UTC seconds, 0: none
  };

  StageVariables() = default;

  // ---- The quest stage's own step state.
  std::string definitionName;  // empty: no definition
  std::string text;
  std::string secondText;
  std::string state = "none";
  int numberA = 0;
  int numberB = 0;
  float amount = 0.0f;
  SubRecord sub;
  // The object the game data holds under the variables' key (installed by the game data).
  std::function<const void*()> definition;
  const void* GetDefinition() const { return definition ? definition() : nullptr; }

  // ---- What triggers read. Subjects are the identifier texts of the objects; none: no object.
  std::optional<std::string> subject;
  EntryKeyParts entryKey;
  std::optional<std::string> secondSubject;
  std::optional<std::string> thirdSubject;
  OfferRecord offer;
  std::string resultText;
  std::string keySecondPart;
  std::string detailText;
  std::string previousScreen;
  std::string screenDetail;
  std::string itemKeyA;
  std::string itemKeyB;
  std::string textA;
  std::string textB;
  std::string entryName;
  std::string offerName;
  std::optional<std::string> timerName;
  std::string sourceText;
  std::string kindName;
  std::string extraText;
  int32_t resultNumber = 0;
  int32_t offerNumber = 0;
  int32_t numberC = 0;
  std::string hintName;
  // The language the language script (trigger 16) switches to.
  std::string languageSlot;
  std::string nodeText;
  float resultFloat = 0.0f;
  bool flag = false;

  // script runtime: the slots of the runtime's steps (quests/) that no template reads.
  struct TriggerArgument {
    std::string name;
    std::string value;
    double number = 0.0;
  };
  std::shared_ptr<TriggerArgument> triggerArgument;
  std::string loopItem;
  std::string sectionName;
  int32_t userIndex = 0;
  // Whether the delete-user flow set the index for this run (a fresh record has none).
  bool userIndexSet = false;
  void SetUserIndex(int32_t index) {
    userIndex = index;
    userIndexSet = true;
  }
};
using ScriptContext = StageVariables;
using ScriptVariables = StageVariables;
using StageVariablesPtr = std::shared_ptr<StageVariables>;

}  // namespace riposte
