#pragma once
// Condition trees of the per-fight statistic definitions: leaves that compare the fight
// context's code, groups that combine their children, each node invertible.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// What a tree is evaluated against.
struct ContentContext {
  int code = 0;
};

class ContentCondition {
 public:
  explicit ContentCondition(int kind) : kind_(kind) {}
  virtual ~ContentCondition() = default;
  int GetKind() const { return kind_; }
  bool IsInverted() const { return invert_; }
  // The raw result XOR the invert flag; the base logs and gives false.
  virtual bool Evaluate(const ContentContext& context) const;
  virtual void Prepare() {}
  // Back to the state after reading; a leaf resolves its code again, a group resets every child.
  virtual void Reset() {}
  virtual void Load(pugi::xml_node element);
  bool ApplyInvert(bool raw) const { return raw != invert_; }

  // The game object's name-to-code table, installed by its owner; none: every name is 0.
  // (ContentHosts::conditionCode)
  static int LookupCode(const std::string& name);

 private:
  int kind_;
  bool invert_ = false;
};
using ContentConditionPtr = std::unique_ptr<ContentCondition>;
using InvertibleCondition = ContentCondition;

class CodeMatchCondition : public ContentCondition {
 public:
  explicit CodeMatchCondition(pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  void Prepare() override { code_ = LookupCode(name_); }
  // The name table may have changed since the tree was read (a restart fills it again).
  void Reset() override { Prepare(); }
  bool Evaluate(const ContentContext& context) const override;
  const std::string& GetName() const { return name_; }
  int GetCode() const { return code_; }

 private:
  std::string name_;
  int code_ = 0;
};

class ContentConditionGroup : public ContentCondition {
 public:
  ContentConditionGroup();  // mode 2 (all), no children: a root
  explicit ContentConditionGroup(pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  void Prepare() override;
  void Reset() override;
  bool Evaluate(const ContentContext& context) const override;
  void AddChild(ContentConditionPtr condition) { children_.push_back(std::move(condition)); }
  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  const std::vector<ContentConditionPtr>& GetChildren() const { return children_; }

 private:
  int mode_ = 2;
  std::vector<ContentConditionPtr> children_;
};
using TestGroupNode = ContentConditionGroup;
// The content selection tree's name for its group node (code 3).
using SelectionGroupNode = ContentConditionGroup;

// The record element beside a tree: the value of its one name attribute.
struct NamedRecord {
  NamedRecord() = default;
  explicit NamedRecord(pugi::xml_node element);
  std::string name;
};

class ContentConditionReader {
 public:
  // A leaf or a group; another name logs an error and gives null.
  static ContentConditionPtr CreateNode(pugi::xml_node element);
  // Leaves and groups into the root; the third element name to the record reader of the
  // definition; other names logged and skipped.
  static void ReadInto(pugi::xml_node content, ContentConditionGroup& root,
                       const std::function<void(pugi::xml_node)>& readRecord);
  // The same with each record element read into a NamedRecord.
  static void ReadInto(pugi::xml_node content, ContentConditionGroup& root, std::vector<NamedRecord>& records);
};
using ConditionTree = ContentConditionReader;
// The content selection tree's name for the reader (SelectionTree::CreateNode).
using SelectionTree = ContentConditionReader;

}  // namespace riposte
