#pragma once
// A snapshot of a running quest stage's descriptive values, bound to one element of the save
// tree: every setter writes its value straight into the element.
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace riposte {

class StageSnapshot {
 public:
  // Repairs a partial element (missing attributes and children are added with defaults), then
  // reads every value.
  explicit StageSnapshot(pugi::xml_node element);

  const std::string& GetStageWord() const { return stageWord_; }
  const std::string& GetTextA() const { return textA_; }
  const std::string& GetTextB() const { return textB_; }
  int GetNumberA() const { return numberA_; }
  int GetNumberB() const { return numberB_; }
  int GetRootNumberA() const { return rootNumberA_; }
  int GetRootNumberB() const { return rootNumberB_; }
  float GetAmount() const { return amount_; }
  pugi::xml_node GetElement() const { return element_; }

  // No text writes an empty string.
  void SetStageWord(const std::optional<std::string>& text);
  void SetTextA(const std::optional<std::string>& text);
  void SetTextB(const std::optional<std::string>& text);
  void SetNumberA(int value);
  void SetNumberB(int value);
  void SetRootNumberA(int value);
  void SetRootNumberB(int value);
  void SetAmount(float value);

 private:
  void SetText(int slot, std::string& field, const std::optional<std::string>& text);
  void SetNumber(int slot, int& field, int value);

  std::string stageWord_;
  std::string textA_;
  std::string textB_;
  int numberA_ = 0;
  int numberB_ = 0;
  int rootNumberA_ = 0;
  int rootNumberB_ = 0;
  float amount_ = 0.0f;
  pugi::xml_node element_;
};

}  // namespace riposte
