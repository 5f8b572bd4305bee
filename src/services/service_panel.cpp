/*
 * Runs store purchases and restores behind a busy overlay and passes their results on to the
 * scripts. An operation sets the busy flag and calls the store adapter. The answer comes back
 * through handlers that are added on the first show and removed on release. A handler fires its
 * script trigger, if it has one, and then ends the spinner, which also closes or hides the panel
 * if an operation was running.
 */
#include "services/service_panel.h"

#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "services/internal/purchase_ledger.h"
#include "services/internal/store_events.h"
#include "ui/widgets/busy_indicator.h"

namespace riposte {

bool ServicePanel::IsStoreReady() {
  StoreAdapter* store = PurchaseLedger::First();
  return store && !store->GetProducts().empty();
}

void ServicePanel::ShowSpinner() {
  busy_ = true;
  BusyIndicator::TryShow(true, true);
}

void ServicePanel::HideSpinner() {
  // The flag is read before it is cleared, so a second answer after the operation has ended only
  // turns the indicator off and cannot destroy or hide the panel again.
  const bool ended = busy_;
  busy_ = false;
  BusyIndicator::TryShow(false, false);
  if (!ended) return;
  // An overlay of its own goes with the answer; a screen's is hidden until its next purchase.
  if (closeWhenDone_) {
    engine::Object::Destroy(gameObject());
  } else if (IsShown()) {
    Hide();
  }
}

bool ServicePanel::OpenForPurchase(const ShopItem& item) {
  if (!PurchaseLedger::First()) return false;
  engine::Ref<ServicePanel> panel = engine::GameObject::Create("ServicePanel")->AddComponent<ServicePanel>();
  panel->closeWhenDone_ = true;
  // Shown before buying, because the result handlers are added on the first show.
  panel->Show();
  panel->Buy(item);
  return true;
}

void ServicePanel::Buy(const ShopItem& item) {
  // Busy is set before the store is called, so an answer given inside the call still counts as the
  // end of this operation.
  ShowSpinner();
  if (StoreAdapter* store = PurchaseLedger::First()) {
    store->Purchase(item.StoreProductId);
  } else {
    Log::Error("A purchase without a store");
    HideSpinner();
  }
}

void ServicePanel::Restore() {
  ShowSpinner();
  if (StoreAdapter* store = PurchaseLedger::First()) {
    store->Restore();
  } else {
    Log::Error("A restore without a store");
    HideSpinner();
  }
}

void ServicePanel::OnFirstShow() {
  PopupBase::OnFirstShow();
  store_ = PurchaseLedger::First();
  if (!store_) return;
  store_->PurchaseCompleted.Add(this, &ServicePanel::OnCompleted);
  store_->PurchaseFailed.Add(this, &ServicePanel::OnFailed);
  store_->RestoreFailed.Add(this, &ServicePanel::OnRestoreFailed);
  store_->ProductsFetchFailed.Add(this, &ServicePanel::OnFetchFailed);
  store_->AppReceiptRefreshFailed.Add(this, &ServicePanel::OnReceiptFailed);
  store_->RestoreSucceeded.Add(this, &ServicePanel::OnQuiet);
  store_->PurchaseDeferred.Add(this, &ServicePanel::OnDeferred);
  store_->ProductsFetched.Add(this, &ServicePanel::OnFetched);
  // Requested only after the handlers are added, so that even an immediate answer is heard. Each
  // handler added here needs its matching removal in OnRelease.
  store_->FetchProducts({});
}

void ServicePanel::OnRelease() {
  PopupBase::OnRelease();
  // The store is asked for again: it may have gone since the first show.
  if (StoreAdapter* store = PurchaseLedger::First(); store && store == store_) {
    store->PurchaseCompleted.Remove(this, &ServicePanel::OnCompleted);
    store->PurchaseFailed.Remove(this, &ServicePanel::OnFailed);
    store->RestoreFailed.Remove(this, &ServicePanel::OnRestoreFailed);
    store->ProductsFetchFailed.Remove(this, &ServicePanel::OnFetchFailed);
    store->AppReceiptRefreshFailed.Remove(this, &ServicePanel::OnReceiptFailed);
    store->RestoreSucceeded.Remove(this, &ServicePanel::OnQuiet);
    store->PurchaseDeferred.Remove(this, &ServicePanel::OnDeferred);
    store->ProductsFetched.Remove(this, &ServicePanel::OnFetched);
  }
  store_ = nullptr;
}

void ServicePanel::OnCompleted(PurchaseRecord& record) {
  const ShopItemPtr item = GameData::FindStoreItem(record.text1);
  if (!item) Log::ErrorFormat("The completed purchase {0} stands for no shop item", record.text1);
  // With no matching item, clearItem is true and the subject is reset, so scripts don't take an
  // earlier subject for this purchase. The trigger comes before HideSpinner, which may destroy
  // this panel.
  FireStoreTrigger(kPurchaseTrigger, item.get(), "", !item);
  HideSpinner();
}

void ServicePanel::OnFailed(const std::string& productId, int reason) {
  (void)productId;
  // Reason 4 skips the trigger but still ends the spinner; any other reason fires trigger 20 with
  // the text.
  if (reason != kCancelledReason) FireStoreTrigger(kFailureTrigger, nullptr, kFailureTextA);
  HideSpinner();
}

void ServicePanel::OnRestoreFailed() {
  FireStoreTrigger(kFailureTrigger, nullptr, "");
  HideSpinner();
}

void ServicePanel::OnFetchFailed(int reason) {
  (void)reason;
  FireStoreTrigger(kFailureTrigger, nullptr, kFailureTextB);
  HideSpinner();
}

void ServicePanel::OnReceiptFailed() {
  FireStoreTrigger(kFailureTrigger, nullptr, kFailureTextA);
  HideSpinner();
}

void ServicePanel::OnQuiet() { HideSpinner(); }

// The prices came: a purchase or restore still running keeps its spinner.
void ServicePanel::OnFetched() {
  if (!busy_) HideSpinner();
}

void ServicePanel::OnDeferred(const std::string& productId) {
  (void)productId;
  HideSpinner();
}

void ServicePanel::FireStoreTrigger(int kind, const ShopItem* item, const std::string& text, bool clearItem) {
  // Lives to the end of the function, so it still covers the scripts run on the last line.
  const GameData::ScriptKeySwap swap;
  if (StageVariablesPtr context = GameData::GetScriptContext()) {
    context->textA.clear();
    if (item) {
      context->subject = item->Id;
    } else if (clearItem) {
      context->subject.reset();
    }
    // An empty text leaves textB as it was, while textA is cleared on each call.
    if (!text.empty()) context->textB = text;
  }
  if (GameData::FireTrigger(kind)) GameData::RunPendingScripts();
}

}  // namespace riposte
