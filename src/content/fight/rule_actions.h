#pragma once
// The action side of a fight rule: the common base, the reader of an action list with its 21
// slots, the copy by kind code and the per-rule runner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/rule_conditions.h"

namespace riposte {

class NamedDefRecord : public DefRecord {
 public:
  // 1, 3..22 in slot order.
  static constexpr int kSlotCount = 21;
  using Factory = std::function<std::shared_ptr<NamedDefRecord>()>;

  NamedDefRecord() = default;
  NamedDefRecord(const NamedDefRecord&) = default;
  ~NamedDefRecord() override = default;

  virtual void Load(pugi::xml_node element);
  // A copy of the same class (shares the template).
  virtual std::shared_ptr<NamedDefRecord> Copy() const = 0;

  NamedDefRecord& SetNumber(int code) {
    kind_code_ = code;
    return *this;
  }
  const RuleSubject* ResolveTarget(const RuleSubject* fighter) const {
    return DefRecord::ResolveTarget(fighter);
  }

  // One record per known child element, in file order; unknown names are skipped silently.
  static std::vector<std::shared_ptr<NamedDefRecord>> ParseList(pugi::xml_node element,
                                                                const RuleOwner* owner,
                                                                const RuleContext* context);
  // A copy with owner and context replaced; a kind code outside the 21 logs and gives null.
  std::shared_ptr<NamedDefRecord> Clone(const RuleOwner* owner, const RuleContext* context) const;

  // Constructors of the slots whose classes live above; until one is registered the slot
  // makes a plain record of its kind.
  static void RegisterSlot(int kind, Factory factory);
  static void ClearSlots();
  static std::shared_ptr<NamedDefRecord> MakeForKind(int kind);
  static bool IsKnownKind(int kind);
  static bool IsLastingKind(int kind);

  const std::string& GetName() const { return id; }
  const std::string& GetKey() const { return groupName; }
  int GetKind() const { return kind_code_; }
  bool IsLasting() const { return lasting; }
  const RuleContext* GetRule() const { return context; }
  // The duration template, or null when the action has no duration text.
  const std::shared_ptr<TextTemplate>& GetDurationText() const { return durationTemplate; }

  std::string id;
  std::string elementName;
  std::string groupName;
  bool lasting = false;
  const RuleContext* context = nullptr;
  std::shared_ptr<TextTemplate> valueTemplate;
  std::shared_ptr<TextTemplate> durationTemplate;

 protected:
  std::shared_ptr<TextTemplate> TemplateOf(pugi::xml_node element, const char* attribute) const;

 private:
  int kind_code_ = 0;
};
using ActionDef = NamedDefRecord;

template <class T>
class ActionOf : public NamedDefRecord {
 public:
  std::shared_ptr<NamedDefRecord> Copy() const override {
    return std::make_shared<T>(static_cast<const T&>(*this));
  }
};

// A slot whose class is not registered: the base load and the kind code.
class PlainAction : public ActionOf<PlainAction> {
 public:
  explicit PlainAction(int kind);
  void Load(pugi::xml_node element) override;
};

class PanelIconAction : public ActionOf<PanelIconAction> {
 public:
  PanelIconAction() { lasting = true; }
  void Load(pugi::xml_node element) override;
  std::string iconName;
  bool flag = false;
  int number = 0;
};
using ShowIndicator = PanelIconAction;

class StatTemplateAction : public ActionOf<StatTemplateAction> {
 public:
  using Templates = std::vector<std::pair<std::string, std::shared_ptr<TextTemplate>>>;
  StatTemplateAction() { lasting = true; }
  void Load(pugi::xml_node element) override;
  const std::shared_ptr<Templates>& GetTemplates() const { return templates_; }
  void SetTemplates(std::shared_ptr<Templates> t) { templates_ = std::move(t); }
  // Its templates are named by the rules' stat list (ContentHosts::fightModifier.statNames).

 private:
  std::shared_ptr<Templates> templates_;
};

class LastingMarkerAction : public ActionOf<LastingMarkerAction> {
 public:
  LastingMarkerAction() { lasting = true; }
  void Load(pugi::xml_node element) override;
};

// Kind 6: removes move components by name and segment kind.
class RemoveComponentsAction : public ActionOf<RemoveComponentsAction> {
 public:
  void Load(pugi::xml_node element) override;
  std::string name;
  std::string segmentKind;
};

class IconUpdateAction : public ActionOf<IconUpdateAction> {
 public:
  void Load(pugi::xml_node element) override;
  std::string targetId;
  bool modeFlag = false;
};

class HealthOverTimeAction : public ActionOf<HealthOverTimeAction> {
 public:
  HealthOverTimeAction() { lasting = true; }
  void Load(pugi::xml_node element) override;
  float healthPerTick = 0.0f;
};

class ContextTextAction : public ActionOf<ContextTextAction> {
 public:
  void Load(pugi::xml_node element) override;
  std::string text;
};
using TriggerRulesAction = ContextTextAction;

class AiSettingAction : public ActionOf<AiSettingAction> {
 public:
  void Load(pugi::xml_node element) override;
  const std::string& GetSettingName() const { return settingName; }
  void SetSettingName(std::string name) { settingName = std::move(name); }
  std::string settingName;
};

class TripleTemplateAction : public ActionOf<TripleTemplateAction> {
 public:
  void Load(pugi::xml_node element) override;
  bool secondPresent = false;
  std::shared_ptr<TextTemplate> secondTemplate;
  bool thirdPresent = false;
  std::shared_ptr<TextTemplate> thirdTemplate;
};

class SpecialStateAction : public ActionOf<SpecialStateAction> {
 public:
  void Load(pugi::xml_node element) override;
  int count = 0;
  std::string stateWord;
};
using SetStatusCounter = SpecialStateAction;

class ScaleAction : public ActionOf<ScaleAction> {
 public:
  void Load(pugi::xml_node element) override;
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Kind 6 by its own element: removes move components by a target's id (a segment kind) or,
// without one, by its name.
class ActorRefActionDef : public ActionOf<ActorRefActionDef> {
 public:
  ActorRefActionDef() { SetNumber(6); }
  void Load(pugi::xml_node element) override;
  const std::string& GetTargetName() const { return targetName_; }
  void SetTargetName(std::string value) { targetName_ = std::move(value); }
  const std::string& GetTargetId() const { return targetId_; }
  void SetTargetId(std::string value) { targetId_ = std::move(value); }

 private:
  std::string targetName_;
  std::string targetId_;
};

// Kind 7 by its own element: the rendered value goes to the fighter when the keyword is one the
// runner knows. The value template is the family's, shared by copies.
class KeywordActionDef : public ActionOf<KeywordActionDef> {
 public:
  KeywordActionDef() { SetNumber(7); }
  void Load(pugi::xml_node element) override;
  const std::string& GetKeyword() const { return keyword_; }
  void SetKeyword(std::string value) { keyword_ = std::move(value); }
  const std::shared_ptr<TextTemplate>& GetValueTemplate() const { return valueTemplate; }
  void SetValueTemplate(std::shared_ptr<TextTemplate> value) { valueTemplate = std::move(value); }

 private:
  std::string keyword_;
};

// One execution of one action: made by the rule runtime, run by the owner's runner
// (`FightRules`, with the fight's rules); lasting ones are kept as copies.
class ActionInstance {
 public:
  virtual ~ActionInstance() = default;
  virtual std::shared_ptr<ActionInstance> Copy() const {
    return std::make_shared<ActionInstance>(*this);
  }
  const ActionDef* GetDefinition() const { return definition; }

  bool expireRequested = false;
  const RuleSubject* subject = nullptr;  // the fighter the event was about
  const RuleSubject* target = nullptr;   // the fighter the action works on, or none
  const ActionDef* definition = nullptr;
  int ticks = 0;
  int duration = 0;
  std::string iconPath;
  std::string columnText;
  bool flag = false;
  std::uint32_t number = 0;
};

}  // namespace riposte
