#pragma once
// The behaviour nodes of the fight AI data: typed tests and settings read by element name,
// nesting through the composite node.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/fight_subject.h"
#include "content/fight/trigger_entry.h"

namespace riposte {

class MoveFacingRule;

class MoveComponent {
 public:
  using Factory = std::function<std::shared_ptr<MoveComponent>(pugi::xml_node element)>;
  using List = std::vector<std::shared_ptr<MoveComponent>>;
  static constexpr int kMaxNodeDepth = 64;

  explicit MoveComponent(int code) : code_(code) {}
  virtual ~MoveComponent() = default;

  // The node of the element's name (unknown names give a trigger node), or null.
  static std::shared_ptr<MoveComponent> Create(pugi::xml_node element);
  // Empties the list, then one node per child element that makes one, each with its base load.
  static void ReadChildren(List& list, pugi::xml_node element);
  // Constructors of the codes whose classes live above; until one is registered the code makes
  // a plain node.
  static void RegisterSlot(int code, Factory factory);
  static void ClearSlots();

  // Side and invert.
  void LoadBase(pugi::xml_node element);
  bool Evaluate(const AiContext& context) const { return Test(context); }
  // Every node below this one (itself first) whose code is the given one.
  void Collect(int code, std::vector<const MoveComponent*>& out) const;

  int GetCode() const { return code_; }
  int GetSide() const { return side_; }
  bool GetInvert() const { return invert_; }
  virtual const List* Children() const { return nullptr; }

 protected:
  // The base test logs and fails.
  virtual bool Test(const AiContext& context) const;

 private:
  int code_;
  int side_ = 1;
  bool invert_ = false;
};
using BehaviourNode = MoveComponent;
using FightCondition = MoveComponent;

class PlainNode : public MoveComponent {
 public:
  explicit PlainNode(int code) : MoveComponent(code) {}
};

struct StateSets {
  std::vector<int> first, second, third;
  int value = 0;
};

class StateSetNode : public MoveComponent {
 public:
  explicit StateSetNode(pugi::xml_node element);
  StateSets sets;
  StateSets prepared;
};

class CompositeNode : public MoveComponent {
 public:
  explicit CompositeNode(List children) : MoveComponent(8), children_(std::move(children)) {}
  const List* Children() const override { return &children_; }

 private:
  List children_;
};

class ModeNameNode : public MoveComponent {
 public:
  explicit ModeNameNode(pugi::xml_node element);
  std::string name;
  int mode = 0;
};

class ValueBandNode : public MoveComponent {
 public:
  explicit ValueBandNode(pugi::xml_node element);
  float lower = -1.0f;
  float upper = -1.0f;

 protected:
  bool Test(const AiContext& context) const override;
};

class EnumValueNode : public MoveComponent {
 public:
  explicit EnumValueNode(pugi::xml_node element);
  int value = 0;

 protected:
  bool Test(const AiContext& context) const override;
};

class PairCodeNode : public MoveComponent {
 public:
  explicit PairCodeNode(pugi::xml_node element);
  int firstCode = 0;
  int secondCode = 0;
};

class TextTripleNode : public MoveComponent {
 public:
  explicit TextTripleNode(pugi::xml_node element);
  std::string typeText, secondText, name;
};

class ModeRangeNode : public MoveComponent {
 public:
  explicit ModeRangeNode(pugi::xml_node element);
  int mode = 0;
  int lower = 0;
  int upper = 2147483647;
  // The configuration's debug switch (debug builds only) opens the lower bound.
  static void SetDebugSwitch(bool on);
};

// Code 16: the name is empty or the context's current name.
class NameTestNode : public MoveComponent {
 public:
  explicit NameTestNode(pugi::xml_node element);
  std::string name;

 protected:
  bool Test(const AiContext& context) const override;
};

class NamedCodeNode : public MoveComponent {
 public:
  explicit NamedCodeNode(pugi::xml_node element);
  const std::string& GetName() const { return name; }
  std::string name;
  int code = 0;

 protected:
  bool Test(const AiContext& context) const override;
};

class NameTextNode : public MoveComponent {
 public:
  explicit NameTextNode(pugi::xml_node element);
  std::string name, secondText;
};

class TriggerNode : public MoveComponent {
 public:
  explicit TriggerNode(std::unique_ptr<TriggerEntry> trigger)
      : MoveComponent(21), trigger(std::move(trigger)) {}
  std::unique_ptr<TriggerEntry> trigger;

 protected:
  bool Test(const AiContext& context) const override;
};

class LoaderDataNode : public MoveComponent {
 public:
  explicit LoaderDataNode(pugi::xml_node element);
  std::shared_ptr<const MoveFacingRule> extra;
};

class FlagNode : public MoveComponent {
 public:
  explicit FlagNode(pugi::xml_node element);
  bool GetFlag() const { return flag; }
  bool flag = false;
};

}  // namespace riposte
