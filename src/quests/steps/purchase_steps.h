#pragma once
// Steps that buy and offer: a timed offer put on a shop product or taken off (18), the timed
// sets restarted (41), a pack bought from the server (75) and a gift claimed from it (109). The
// last two wait for the answer and then run their yes or no chain, finishing when it completes.
#include <memory>
#include <string>

#include "quests/steps/branch_steps.h"
#include "quests/steps/profile_progress_steps.h"

namespace riposte {

class PackPurchase;

// Registers kinds 18, 41, 75 and 109.
void RegisterPurchaseSteps();

class SetShopOfferStep : public ScriptedStep {
 public:
  static constexpr int kKind = 18;
  // The name and the note of a variant's offer when its product has no second name.
  static constexpr const char* kVariantName = "offer";
  static constexpr const char* kVariantNote = "variant";
  std::string Product;
  std::string Discount;
  std::string Enabled;
  std::string OfferAmount;
  std::string PriceText;
  std::string Duration;
  std::string OfferFlag;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }

 private:
  // True when an offer was put on, false when one was taken off.
  bool Apply();
};

class RestartTimedSetsStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 41;

 protected:
  void Act() override;
};

// A step that waits for one answer: a second answer, or one after the step is gone, is ignored.
class AnsweredBranchStep : public BranchingStep {
 public:
  bool IsWaiting() const { return waiting_; }

 protected:
  // Starts the wait; the answer handler checks it with TakeAnswer.
  std::weak_ptr<int> BeginWait();
  // True once for the current wait while the step lives.
  bool TakeAnswer(const std::weak_ptr<int>& wait);

 private:
  std::shared_ptr<int> wait_;
  bool waiting_ = false;
};

class BuyPackStep : public AnsweredBranchStep {
 public:
  static constexpr int kKind = 75;
  std::string ItemId;
  bool ShowReward = true;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 private:
  void OnBought(PackPurchase& purchase);
};

class ReceiveGiftStep : public AnsweredBranchStep {
 public:
  static constexpr int kKind = 109;
  // Gems of a gift are credited under this change reason.
  static constexpr int kGiftReason = 14;
  static constexpr const char* kFailureTitle = "gift_failed_title";
  static constexpr const char* kUsedBody = "gift_used_text";
  static constexpr const char* kFailureBody = "gift_failed_text";
  static constexpr const char* kFailureButton = "button_ok";
  std::string Name;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 private:
  void OnAnswer(const StepHooks::GiftAnswer& answer);
};

}  // namespace riposte
