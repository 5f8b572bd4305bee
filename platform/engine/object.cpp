/*
 * Gives each engine object its identity and tracks it while it exists. The constructor picks an
 * id, points the shared liveness record at the object and links it into one process-wide list; the
 * destructor clears the record, then unlinks. Searches over live objects work on a snapshot of
 * that list, taken under its lock. Asset scopes change which id counter a new object draws from.
 */
#include "platform/engine/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

void detail::ThrowNullReference(bool destroyed) {
  if (destroyed) {
    throw NullReferenceException(
        "The object you are trying to access has been destroyed, but you are still trying to "
        "access it.\nYour script should either check if it is null or you should not destroy "
        "the object.");
  }
  throw NullReferenceException("Object reference not set to an instance of an object");
}

namespace {
// Runtime ids run -1, -2, ... and asset ids 1, 2, ..., so the sign tells the origin and neither
// count starts at 0.
std::atomic<int> next_runtime_id{-1};
std::atomic<int> next_asset_id{1};
thread_local int asset_scope_depth = 0;

// "engine::detail::Foo<int>" -> "Foo<int>": the class name as the engine prints it.
std::string ShortName(const char* mangled) {
  int status = 0;
  char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = status == 0 && raw ? raw : mangled;
  std::free(raw);
  // Only a "::" outside angle brackets moves the start, so "a::Foo<b::C>" gives "Foo<b::C>":
  // template arguments keep their namespaces.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}
}  // namespace

// Live objects in creation order, for FindObjectsOfType. Objects are made on the main
// thread in practice, but assets may be built elsewhere: the list is locked.
struct ObjectRegistry {
  std::mutex mu;
  Object* first = nullptr;
  Object* last = nullptr;
  uint64_t made = 0;
  std::atomic<uint64_t> scans{0};

  static ObjectRegistry& Get() {
    static ObjectRegistry* registry = new ObjectRegistry;  // outlives static objects
    return *registry;
  }
  void Link(Object* obj) {
    std::lock_guard lock(mu);
    // Numbered under the same lock that appends to the tail, so list order and creation order
    // agree.
    obj->creation_order_ = ++made;
    obj->prev_ = last;
    if (last)
      last->next_ = obj;
    else
      first = obj;
    last = obj;
  }
  void Unlink(Object* obj) {
    std::lock_guard lock(mu);
    if (obj->prev_)
      obj->prev_->next_ = obj->next_;
    else
      first = obj->next_;
    if (obj->next_)
      obj->next_->prev_ = obj->prev_;
    else
      last = obj->prev_;
    obj->prev_ = obj->next_ = nullptr;
  }
  std::vector<Object*> Snapshot() {
    scans.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(mu);
    std::vector<Object*> out;
    for (Object* o = first; o; o = o->next_) {
      // An object marked destroyed stays linked until its destructor runs, hence the test.
      if (o->alive()) out.push_back(o);
    }
    return out;
  }
};

namespace detail {
std::vector<Object*> LiveObjects() {
  return ObjectRegistry::Get().Snapshot();
}

uint64_t ObjectScans() {
  return ObjectRegistry::Get().scans.load(std::memory_order_relaxed);
}

AssetScope::AssetScope() {
  // A depth rather than a flag, so leaving an inner scope keeps the outer one active.
  ++asset_scope_depth;
}
AssetScope::~AssetScope() {
  --asset_scope_depth;
}
bool AssetScope::active() {
  return asset_scope_depth > 0;
}
}  // namespace detail

Object::Object(std::string name, Origin origin)
    : life_(std::make_shared<detail::Liveness>()), name_(std::move(name)) {
  // A scope only turns Runtime into Asset; an explicit Asset origin stands without one.
  if (origin == Origin::Runtime && detail::AssetScope::active()) origin = Origin::Asset;
  instance_id_ =
      origin == Origin::Runtime ? next_runtime_id.fetch_sub(1) : next_asset_id.fetch_add(1);
  life_->target = this;
  ObjectRegistry::Get().Link(this);
}

Object::~Object() {
  // Refs share ownership of the record, so they can still read the null after the object's memory
  // is gone.
  life_->target = nullptr;
  ObjectRegistry::Get().Unlink(this);
}

std::string Object::ToString() const {
  return name() + " (" + TypeName() + ")";
}

const char* Object::TypeName() const {
  // One cached string per dynamic type, so the pointer stays valid.
  static std::mutex mu;
  static auto* names = new std::unordered_map<std::type_index, std::string>;
  std::lock_guard lock(mu);
  // Rehashing an unordered_map does not move its elements, so pointers handed out earlier survive
  // new types being added.
  auto [it, inserted] = names->try_emplace(std::type_index(typeid(*this)));
  if (inserted) it->second = ShortName(typeid(*this).name());
  return it->second.c_str();
}

}  // namespace engine
