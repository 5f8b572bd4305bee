// Spawned children, their release and the parent's pool.
#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_tracker.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_sources.h"
#include "fight/runtime/fighter_pool.h"
#include "fight/internal/runtime/spawned_fighter.h"
#include "foundation/log.h"
#include "generic/object_util.h"

namespace riposte {

// The hooks hide a fighter's view, show it again and get rid of the fighter. The last one passes
// true to Release, because with false a spawned fighter could be put back into the pool.
FighterPool::FighterPool()
    : FighterPoolOf(Hooks{
          [](const std::shared_ptr<Fighter>& f) {
            if (f) ObjectUtil::SetActiveIfChanged(f->GetViewRoot(), false);
          },
          [](const std::shared_ptr<Fighter>& f) {
            if (f) ObjectUtil::SetActiveIfChanged(f->GetViewRoot(), true);
          },
          [](const std::shared_ptr<Fighter>& f) {
            if (f) f->Release(true);
          }}) {}

FighterPool& Fighter::GetOrMakeChildPool() {
  if (!childPool) childPool = std::make_shared<FighterPool>();
  return *childPool;
}

// A named child comes from the pool if one waits there, and build is not called for it. Otherwise
// build makes the loadout, and a missing builder or a null result gives a default one.
Fighter::Ptr Fighter::SpawnChild(const ChildLoadoutBuilder& build, std::any data,
                                 const std::string& name) {
  Ptr child;
  if (!name.empty() && childPool) child = childPool->Take(name);
  if (child) {
    // Release dropped the tracker when it pooled the child, and UpdateAiControl refuses to run
    // without one.
    child->tracker = std::make_shared<FighterTracker>();
  } else {
    std::shared_ptr<FighterLoadout> childLoadout = build ? build(*this) : nullptr;
    if (!childLoadout) childLoadout = std::make_shared<FighterLoadout>();
    childLoadout->isPlayer = loadout && loadout->isPlayer;
    child = std::make_shared<SpawnedFighter>(childLoadout, moveBuilder);
  }
  child->poolName = name;
  child->SetSpawnData(std::move(data));
  child->SetInvulnerable(invulnerable);
  if (child->skeleton) {
    child->Reattach();
  } else {
    child->AttachTo(this);
  }
  child->LinkOpponent(opponent.lock());
  child->scale = scale;
  child->SetDamageFactor(damageFactor);
  // This list holds the strong reference to the child. Listeners are told last, so they find the
  // child attached, linked, scaled and listed.
  children.push_back(child);
  ChildSpawned.Invoke(child.get());
  return child;
}

// The loadout is looked up before anything is spawned, so an unknown reference returns null and
// leaves the children as they are. The position travels as the spawn data.
Fighter::Ptr Fighter::SpawnLinked(const std::string& reference, const Point3& position, const std::string& name) {
  const auto& source = LoadoutSources::Get().linkedLoadout;
  std::shared_ptr<FighterLoadout> linked = source ? source(reference) : nullptr;
  if (!linked) {
    Log::ErrorFormat("Linked fighter {0}: no loadout is named {1}", name, reference);
    return nullptr;
  }
  return SpawnChild([linked](Fighter&) { return linked; }, position, name);
}

// Pooling needs a spawned fighter with a living parent, a pool name and destroyNow false; in all
// other cases the fighter is destroyed.
void Fighter::Release(bool destroyNow) {
  ResetEvents();
  Ptr owner = parent.lock();
  if (IsSpawned() && owner && !poolName.empty() && !destroyNow) {
    ResetForNewRound();
    ClearBody(false);
    tracker = nullptr;
    // The pool takes its own strong reference, which keeps the fighter alive after the parent's
    // list drops it. shared_from_this requires that a shared_ptr already owns the fighter.
    owner->GetOrMakeChildPool().Put(poolName, shared_from_this());
    return;
  }
  Destroy();
}

// Erasing may drop the last reference, so a caller that still needs the child must hold its own.
bool Fighter::RemoveChild(Fighter* child) {
  auto it = std::find_if(children.begin(), children.end(),
                         [child](const Ptr& c) { return c.get() == child; });
  if (it == children.end()) return false;
  children.erase(it);
  return true;
}

// The history entries are closed before the listeners hear of the target, which may be null.
void Fighter::ChooseTarget(int role) {
  Fighter* target = GetRelated(role);
  RecordMoveInHistories();
  TargetChosen.Invoke(target);
}

void Fighter::HandleRequest(int role, const std::string& kindName) {
  if (GetRelated(role) != nullptr) Log::Error("Fighter: request kind not supported: " + kindName);
}

void Fighter::OnSpawn(MoveEvent& event) {
  if (auto* spawn = dynamic_cast<SpawnEvent*>(&event)) {
    SpawnObject(*spawn);
  } else {
    OnUnhandledEvent(event);
  }
}

SpawnedObject* Fighter::FindSpawnedObject(const std::string& key) const {
  for (const std::shared_ptr<SpawnedObject>& object : spawnedObjects) {
    if (object->key == key) return object.get();
  }
  return nullptr;
}

// The key identifies an object. A repeated key reuses the known object with its first parts,
// updates the name and raises spawnCount, so spawning one key twice leaves one list entry.
std::shared_ptr<SpawnedObject> Fighter::SpawnObject(const SpawnEvent& event) {
  std::shared_ptr<SpawnedObject> object;
  for (const std::shared_ptr<SpawnedObject>& known : spawnedObjects) {
    if (known->key == event.GetKey()) {
      object = known;
      break;
    }
  }
  if (!object) {
    object = std::make_shared<SpawnedObject>();
    object->parts.reserve(event.GetParts().size());
    for (const SpawnPart& part : event.GetParts()) object->parts.push_back({part.object, part.at});
    spawnedObjects.push_back(object);
  }
  object->name = event.GetName();
  object->key = event.GetKey();
  ++object->spawnCount;
  // Held here: a listener may clear the list or destroy the fighter's view while it runs.
  ObjectSpawned.Invoke(object.get());
  return object;
}

// The list is swapped out first, so it is already empty while the views are destroyed and the loop
// cannot be disturbed by changes to it.
void Fighter::ClearSpawnedObjects() {
  std::vector<std::shared_ptr<SpawnedObject>> gone;
  gone.swap(spawnedObjects);
  for (const std::shared_ptr<SpawnedObject>& object : gone) {
    if (object->view) engine::Object::Destroy(object->view);
  }
}

// Roles 0 and 1 mean this fighter, 2 the opponent and 3 the parent. A missing opponent is logged,
// a missing parent is not. The pointer is borrowed and the locks end on return, so callers should
// not store it.
Skeleton* Fighter::GetSkeletonOf(int role) const {
  switch (role) {
    case 0:
    case 1:
      return skeleton.get();
    case 2: {
      Ptr other = opponent.lock();
      if (!other) {
        Log::Error("Fighter: no opponent for its skeleton");
        return nullptr;
      }
      return other->skeleton.get();
    }
    case 3: {
      Ptr p = parent.lock();
      return p ? p->skeleton.get() : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace riposte
