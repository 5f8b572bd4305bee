#pragma once
// The busy overlay between the game and the store while a purchase or a restore runs: it
// shows the busy spinner, starts the store operation and turns each result into a script
// trigger (10 for a completed purchase with the bought shop item, 20 for a failure with an
// optional text), filling the script context around it.
#include <string>

#include "content/items/shop_item.h"
#include "platform/engine/event.h"
#include "ui/popup_base.h"

namespace riposte {

class StoreAdapter;
struct PurchaseRecord;

class ServicePanel : public PopupBase {
 public:
  static constexpr int kPurchaseTrigger = 10;
  static constexpr int kFailureTrigger = 20;
  // A purchase the player cancelled: no trigger.
  static constexpr int kCancelledReason = 4;
  static constexpr const char* kFailureTextA = "store_purchase_failed";
  static constexpr const char* kFailureTextB = "store_unavailable";

  engine::Event<> Done;

  // The store has at least one product.
  static bool IsStoreReady();
  // An overlay of its own, shown, buying the item's store product; it goes away once the store
  // has answered. False without a store.
  static bool OpenForPurchase(const ShopItem& item);
  void Buy(const ShopItem& item);
  void Restore();
  void RaiseDone() { Done.Invoke(); }
  // A trigger for the scripts: the context's key is empty while it runs; an item (or, for a
  // completed purchase no item stands for, none) goes to the context's subject, a text to its
  // second text.
  static void FireStoreTrigger(int kind, const ShopItem* item, const std::string& text, bool clearItem = false);
  bool Busy() const { return busy_; }

 protected:
  void OnFirstShow() override;
  void OnRelease() override;

 private:
  void ShowSpinner();
  void HideSpinner();
  void OnCompleted(PurchaseRecord& record);
  void OnFailed(const std::string& productId, int reason);
  void OnRestoreFailed();
  void OnFetchFailed(int reason);
  void OnReceiptFailed();
  void OnQuiet();
  void OnFetched();
  void OnDeferred(const std::string& productId);

  StoreAdapter* store_ = nullptr;
  bool busy_ = false;
  bool closeWhenDone_ = false;
};

}  // namespace riposte
