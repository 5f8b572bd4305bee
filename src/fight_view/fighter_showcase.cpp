/*
 * Shows a fighter on a small stage of its own, outside a fight, wearing a chosen loadout. The
 * public Show calls all end in Show, which builds a new display, dresses the loadout, creates the
 * fighter from it and connects its events. Step then advances the fighters, the move selector and
 * the display by one tick. Fighters spawned or dismissed during a tick wait in pending_ and
 * toRemove_ until the loop over fighters_ is done. A previewed move is timed separately, by frame
 * time in Update.
 */
#include "fight_view/fighter_showcase.h"

#include <algorithm>

#include "content/config/showcase_offers.h"
#include "content/items/shop_catalog.h"
#include "device/build_config.h"
#include "fight/loadout/player_loadout.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "rules/game_rules.h"

namespace riposte {

// A width of 0 means the current screen width. The layer has to exist before RecreateDisplay,
// which hangs the display's root under it.
void FighterShowcase::Init(float width, float value) {
  referenceWidth_ = width == 0.0f ? static_cast<float>(engine::Screen::width()) : width;
  referenceValue_ = value;
  layer_ = std::make_unique<SceneLayer>(0);
  if (layer_->Root()) layer_->Root()->transform()->SetParent(transform(), false);
  RecreateDisplay();
  const LoadoutPtr player = GameRules::GetPlayerLoadout();
  loadout_ = player;
  if (loadout_) {
    loadout_->autoControl = false;
    loadout_->inputControl = false;
  }
}

// The old root is hidden and destroyed explicitly before its display is released. The new one
// starts inactive, and Step turns it on once a fighter has a frame to show.
void FighterShowcase::RecreateDisplay() {
  if (display_) {
    if (const auto& root = display_->GetRoot()) {
      root->SetActive(false);
      engine::Object::Destroy(root);
    }
    display_.reset();
  }
  display_ = std::make_unique<FighterDisplay>();
  display_->Setup(scene_);
  if (const auto& root = display_->GetRoot()) {
    // Setup has placed the root by scene_; this moves it under the showcase's own layer and keeps
    // its local placement.
    if (layer_ && layer_->Root()) root->transform()->SetParent(layer_->Root()->transform(), false);
    root->SetActive(false);
  }
}

// The two tables are read in parallel, so an entry added to one needs its partner at the same
// index in the other. Text that is not listed gives 0.
int FighterShowcase::ContextCode(const std::string& text) {
  for (std::size_t i = 0; i < std::size(kContexts); ++i) {
    if (text == kContexts[i]) return kContextCodes[i];
  }
  return 0;
}

void FighterShowcase::ShowPlayer(int fightState, const std::string& context) {
  ShowPlayer(ShopItemPtr(), fightState, context);
}

// Works on a copy, so trying on an item leaves the player's real loadout as it is. Without a
// player loadout the fighter gets a default one.
void FighterShowcase::ShowPlayer(const ShopItemPtr& item, int fightState, const std::string& context) {
  const LoadoutPtr player = GameRules::GetPlayerLoadout();
  auto copy = std::make_shared<FighterLoadout>();
  if (player) copy->CopyFrom(*player);
  Show(item, copy, fightState, context);
}

// The loadout is used directly, not copied: Show changes its control flags, context code and
// slots, and the caller sees those changes.
void FighterShowcase::ShowLoadout(const LoadoutPtr& loadout, int fightState, const std::string& context) {
  Show(nullptr, loadout, fightState, context);
}

// The order decides which item wins a slot. The given item goes in first, shownEquipment may
// replace it, and the context's offer may replace both. If reapplyEquipment is set, shownEquipment
// is laid on once more and beats the offer, for this call only. The fighter is built after all of
// this, from the finished loadout.
void FighterShowcase::Show(const ShopItemPtr& item, const LoadoutPtr& loadout, int fightState,
                           const std::string& context) {
  fightState_ = fightState;
  steps_ = 0;
  RecreateDisplay();
  Clear();
  loadout_ = loadout ? loadout : std::make_shared<FighterLoadout>();
  loadout_->autoControl = false;
  loadout_->inputControl = false;
  loadout_->auxInt = ContextCode(context);
  contextKey_ = context;
  if (item) loadout_->SetSlotItem(item->Category, item);
  loadout_->RefreshItems();
  TakeShownEquipment();
  ApplyContextOffer(context);
  if (reapplyEquipment) {
    reapplyEquipment = false;
    TakeShownEquipment();
  }
  // Lowered for the new display, whose root is still inactive, so that Step will turn it on.
  displayShown_ = false;
  fighter_ = std::make_shared<Fighter>(loadout_);
  fighter_->AttachTo(nullptr);
  PlaceBody();
  AttachFighter(*fighter_);
  moveSelector_.Clear();
  moveSelector_.AddFighter(*fighter_);
  fighters_.push_back(fighter_);
  ApplyFightState();
  Step();
  ShowViews();
}

// Reads all slots out, replaces those for which something is shown, and writes them back. An empty
// entry in shownEquipment means no change, not an empty slot: with only slotA set, every other
// slot keeps the loadout's own item.
void FighterShowcase::TakeShownEquipment() {
  if (!loadout_) return;
  SlotRecord slots;
  loadout_->SaveSlots(slots);
  const auto take = [](ShopItemPtr& slot, const ShopItemPtr& shown) {
    if (shown) slot = shown;
  };
  take(slots.slotA, shownEquipment.slotA);
  take(slots.slotB, shownEquipment.slotB);
  take(slots.slotC, shownEquipment.slotC);
  take(slots.slotD, shownEquipment.slotD);
  take(slots.slotE, shownEquipment.slotE);
  take(slots.slotF, shownEquipment.slotF);
  take(slots.variant1, shownEquipment.variant1);
  take(slots.variant2, shownEquipment.variant2);
  take(slots.slotExtra, shownEquipment.slotExtra);
  loadout_->RestoreSlots(slots);
}

// Two items differ only when both exist and their ids are unequal. An empty slot on either side
// counts as no difference.
bool FighterShowcase::ItemDiffers(const ShopItemPtr& a, const ShopItemPtr& b) {
  return a && b && a->Id != b->Id;
}

bool FighterShowcase::EquipmentDiffers(const FighterLoadout& loadout) const {
  SlotRecord slots;
  loadout.SaveSlots(slots);
  const SlotRecord& shown = shownEquipment;
  if (ItemDiffers(shown.slotA, slots.slotA) || ItemDiffers(shown.slotB, slots.slotB) ||
      ItemDiffers(shown.slotC, slots.slotC) || ItemDiffers(shown.slotD, slots.slotD) ||
      ItemDiffers(shown.slotE, slots.slotE) || ItemDiffers(shown.slotF, slots.slotF) ||
      ItemDiffers(shown.slotExtra, slots.slotExtra)) {
    return true;
  }
  // The two variants are compared for a player's loadout alone; for other loadouts they are
  // ignored.
  if (dynamic_cast<const PlayerLoadout*>(&loadout) == nullptr) return false;
  return ItemDiffers(shown.variant1, slots.variant1) || ItemDiffers(shown.variant2, slots.variant2);
}

// A context without an offer leaves the loadout unchanged.
void FighterShowcase::ApplyContextOffer(const std::string& context) {
  const ShowcaseOffer* offer = ShowcaseOffers::Find(context);
  if (!offer || !loadout_) return;
  loadout_->SetSlotItem(offer->slot, ShopCatalog::Instance().FindById(offer->productKey));
  loadout_->RefreshItems();
}

// Sets the stage up on first use, so callers need not call Init. The loadout is cloned, and a move
// still playing is dropped before the new fighter replaces the old one. The animation text is
// passed on as the context.
void FighterShowcase::ShowPlayer(const LoadoutPtr& loadout, int pose, const std::string& animation) {
  if (!layer_) Init(referenceWidth_, referenceValue_);
  LoadoutPtr copy = loadout ? loadout->Clone() : std::make_shared<FighterLoadout>();
  ResetFighter();
  Show(nullptr, copy, pose, animation);
}

// Refused while another move is playing, so a caller that wants to interrupt has to call
// ResetFighter first. An unknown name still shows its caption and runs for kUnknownMoveSeconds,
// but no move is requested from the fighter.
bool FighterShowcase::PlayMove(const std::string& name) {
  if (name.empty() || playing_) return false;
  const std::shared_ptr<MoveData> move = FightStatics::FindMoveByName(name);
  if (move && fighter_) fighter_->RequestMove(move, 0, false, -1);
  const int ticks = move ? move->GetDurationTicks() : 0;
  // A 45-tick move lasts 45 * kTickSeconds; a length of 0 falls back to the fixed time.
  timeLeft_ = ticks > 0 ? static_cast<float>(ticks) * kTickSeconds : kUnknownMoveSeconds;
  move_ = name;
  playing_ = true;
  ShowCaption(name);
  return true;
}

// Cuts a move short without calling the finished_ listener.
void FighterShowcase::ResetFighter() {
  playing_ = false;
  move_.clear();
  timeLeft_ = 0.0f;
  ShowCaption(std::string());
  if (fighter_) Restart();
}

// An empty text hides the caption's object as well as clearing it.
void FighterShowcase::ShowCaption(const std::string& text) {
  if (!caption) return;
  caption->SetText(text);
  caption->gameObject()->SetActive(!text.empty());
}

void FighterShowcase::SetBodyPosition(float x, float y) {
  bodyX = x;
  bodyY = y;
  PlaceBody();
}

void FighterShowcase::PlaceBody() {
  if (fighter_) fighter_->PlaceBody(Point3(bodyX, bodyY, 0.0f));
}

// Queued moves are dropped first, so none of them runs on after the body is back in place and the
// fight state has been announced again.
void FighterShowcase::Restart() {
  moveSelector_.ClearQueues();
  PlaceBody();
  ApplyFightState();
}

void FighterShowcase::AttachFighter(Fighter& fighter) {
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (camera) {
    // Limits are relative to the showcase's own x. With the screen's edges at world x -8 and 8 and
    // the showcase at 3, the fighter may move from -11 to 5.
    const float x = transform()->position().x;
    left_ = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x - x;
    right_ = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), 0.0f, 0.0f}).x - x;
    fighter.SetArenaLimits(0, 0, left_, right_);
  } else if (!noCameraLogged_) {
    // Without a camera there are no screen edges: the loadout's own limits stand.
    noCameraLogged_ = true;
    Log::Warning("Fighter showcase: no main camera, the fighter keeps its own limits");
  }
  fighter.MoveEnded.Add(engine::Delegate<void(FighterEventArgs&)>(this, [this](FighterEventArgs& args) {
    MoveEnded.Invoke(args);
  }));
  // The chosen fighter is only noted here, once however often it is reported. Erasing it now could
  // change fighters_ while Step is still going through it.
  fighter.TargetChosen.Add(engine::Delegate<void(Fighter*)>(this, [this](Fighter* chosen) {
    if (chosen && std::find(toRemove_.begin(), toRemove_.end(), chosen) == toRemove_.end()) toRemove_.push_back(chosen);
  }));
  fighter.ChildSpawned.Add(engine::Delegate<void(Fighter*)>(this, [this](Fighter* child) { OnChildSpawned(child); }));
  fighter.ArenaSignal.Add(engine::Delegate<void()>(this, [this]() { Signal.Invoke(); }));
}

// Has to match the subscriptions in AttachFighter: an event added there and not here would keep
// calling into the showcase.
void FighterShowcase::Unsubscribe(Fighter& fighter) {
  fighter.MoveEnded.RemoveAll(this);
  fighter.TargetChosen.RemoveAll(this);
  fighter.ChildSpawned.RemoveAll(this);
  fighter.ArenaSignal.RemoveAll(this);
}

// The event brings a raw pointer, so the owning one is looked up among the parent's children. A
// child without a parent, or not in that list, is not shown.
void FighterShowcase::OnChildSpawned(Fighter* child) {
  if (!child) return;
  std::shared_ptr<Fighter> shared;
  if (auto parent = child->GetParent()) {
    for (const auto& c : parent->GetChildren()) {
      if (c.get() == child) shared = c;
    }
  }
  if (!shared) return;
  // Held back because the event can arrive from an Update inside Step's loop; Step moves it to
  // fighters_ afterwards.
  pending_.push_back(shared);
  AttachFighter(*child);
  if (display_) {
    display_->GetPair().Add(child->GetSkeleton(), true, tint);
    display_->AddFighter(*child);
  }
}

// The event arguments get the address of fightState_, so they see later values and rely on the
// showcase outliving them. The fighter and the selector's event each get a copy.
void FighterShowcase::ApplyFightState() {
  if (!fighter_) return;
  if (FighterEventArgs* args = fighter_->GetEventArgs()) args->data = &fightState_;
  fighter_->fightState = fightState_;
  moveSelector_.OnFightEvent(1, *fighter_, 0, std::any(fightState_));
}

// Raises started_, which lets Step run; Clear lowers it again.
void FighterShowcase::ShowViews() {
  if (!fighter_ || !display_) return;
  display_->GetPair().Add(fighter_->GetSkeleton(), true, tint);
  display_->AddFighter(*fighter_);
  started_ = true;
}

// One tick, in a fixed order: shown fighters, newcomers, the move selector, the display, then
// removals. The display thus draws the positions of this tick, and a dismissed fighter leaves only
// after everything else has run.
void FighterShowcase::Step() {
  if (!started_) return;
  ++steps_;
  for (std::size_t i = 0; i < fighters_.size(); ++i) {
    const auto fighter = fighters_[i];
    if (!fighter) continue;
    // Checked before the fighter's Update, so a first frame set by this tick's Update makes the
    // display visible on the next one. Until then the body has no frame and stays hidden.
    if (!displayShown_ && fighter->GetCurrentFrame() != -1 && display_ && display_->GetRoot()) {
      display_->GetRoot()->SetActive(true);
      displayShown_ = true;
    }
    fighter->Update();
  }
  // Newcomers get their first update in the tick they join, and from the next tick they run in the
  // main loop.
  if (!pending_.empty()) {
    for (const auto& fighter : pending_) {
      fighter->Update();
      fighters_.push_back(fighter);
    }
    pending_.clear();
  }
  moveSelector_.PostTick();
  if (display_) display_->Tick();
  ProcessRemovals();
}

void FighterShowcase::ProcessRemovals() {
  std::vector<Fighter*> removals;
  // The list is swapped out first, so a fighter chosen while another is being released waits for
  // the next tick instead of changing the list being read.
  removals.swap(toRemove_);
  for (Fighter* fighter : removals) {
    auto it = std::find_if(fighters_.begin(), fighters_.end(), [fighter](const auto& f) { return f.get() == fighter; });
    if (it == fighters_.end()) {
      // Not shown (yet): still released.
      std::shared_ptr<Fighter> held;
      if (auto parent = fighter->GetParent()) {
        for (const auto& c : parent->GetChildren()) {
          if (c.get() == fighter) held = c;
        }
      }
      ReleaseFighter(held);
      continue;
    }
    // Pair members and fighters_ are filled in the same order, so one index serves both. Of A, B
    // and C, removing B takes out entry 1 in each, and C moves to 1 in both.
    const std::size_t index = static_cast<std::size_t>(it - fighters_.begin());
    // A share of its own keeps the fighter alive after the erase, until ReleaseFighter has
    // finished with it.
    const std::shared_ptr<Fighter> held = *it;
    if (display_) {
      if (index < display_->GetPair().Members().size()) display_->GetPair().RemoveAt(index);
      display_->RemoveFighter(*held);
    }
    fighters_.erase(it);
    ReleaseFighter(held);
  }
}

// Cuts every tie before Destroy: events, the parent's child list, the other fighters' opponent
// choice and the selector. Those that lose this opponent choose another straight away. If it was
// the main fighter, fighter_ becomes null, and PlaceBody and ApplyFightState then do nothing.
void FighterShowcase::ReleaseFighter(const std::shared_ptr<Fighter>& fighter) {
  if (!fighter) {
    Log::Error("Fighter showcase: no fighter to release");
    return;
  }
  Unsubscribe(*fighter);
  if (auto parent = fighter->GetParent()) parent->RemoveChild(fighter.get());
  for (const auto& shown : fighters_) {
    if (!shown || shown == fighter) continue;
    shown->RemoveOpponent(fighter.get());
    shown->ChooseOpponent();
  }
  moveSelector_.RemoveFighter(*fighter);
  if (fighter == fighter_) fighter_.reset();
  fighter->Destroy();
}

void FighterShowcase::Clear() {
  // The main fighter is handled apart from the list, as it may not be in it; the loop below skips
  // its second unsubscribe.
  if (fighter_) Unsubscribe(*fighter_);
  for (const auto& fighter : fighters_) {
    if (!fighter) continue;
    if (fighter != fighter_) Unsubscribe(*fighter);
    moveSelector_.RemoveFighter(*fighter);
    fighter->Destroy();
  }
  fighters_.clear();
  pending_.clear();
  toRemove_.clear();
  fighter_.reset();
  started_ = false;
}

void FighterShowcase::Update() {
  // The keys are the developer's: a player's Minus would freeze the showcase.
  const bool developer = BuildConfig::IsDebugMode();
  // The toggle is read after this test, so switching autoStep takes effect from the next frame.
  // While it is off, Equals advances a single tick.
  if (autoStep || (developer && engine::Input::GetKeyDown(kEqualsKey))) Step();
  if (developer && engine::Input::GetKeyDown(kMinusKey)) autoStep = !autoStep;
  if (!playing_) return;
  // Counts frame time and not ticks, so a move's countdown goes on even while stepping is paused.
  timeLeft_ -= engine::Time::deltaTime();
  if (timeLeft_ > 0.0f) return;
  // Stays on the move's last frame until the listener resets it.
  playing_ = false;
  // playing_ is lowered before the call, so the listener may start another move from within it.
  finished_.Invoke();
}

// Fighters go first, then the display that draws them, then the layer its root hangs under.
void FighterShowcase::OnDestroy() {
  Clear();
  display_.reset();
  layer_.reset();
}

std::string FighterShowcase::DumpState() const {
  return "showcase fighters=" + std::to_string(fighters_.size()) + " started=" + (started_ ? "1" : "0") +
         " shown=" + (displayShown_ ? "1" : "0") + " auto=" + (autoStep ? "1" : "0") + " context=" + contextKey_ +
         " pose=" + std::to_string(fightState_) + (playing_ ? " playing=" + move_ : std::string());
}

}  // namespace riposte
