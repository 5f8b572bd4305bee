#pragma once
// Callbacks with identity, and the multicast event built on them.
//
// Delegate<R(Args...)> is a callable that remembers who it belongs to, so that a handler can be
// removed again later ("add in OnEnable, remove in OnDisable").
//
// Identity (what operator== and hash() compare), the runtime's rule:
//   - Delegate::Of(owner, &Class::Method): the owner's address and the member-function pointer.
//     The same member function bound to the same object twice gives two equal delegates, so a
//     handler added as Of(this, &C::OnX) is removed by building Of(this, &C::OnX) again.
//   - A free (or static member) function: the function pointer (and the owner, when one is
//     given), as a static method's delegates compare; building it again finds it again.
//   - A lambda (with or without owner) or a std::function: the delegate equals only itself and
//     its copies, the handle returned when it was made. Building the "same" lambda again makes a
//     new handler that removes nothing. To remove a lambda handler, keep the delegate you added:
//         handler_ = Delegate<void(int)>(this, [this](int v) { Use(v); });
//         event.Add(handler_);  ...  event.Remove(handler_);
//     or take the owner's handlers off together with Event::RemoveAll(owner).
//   - An empty delegate equals only another empty one.
// The owner's address is the address of the most-derived object when its type is polymorphic,
// so a handler added through one base of a class with several bases is removed through another.
//
// Owners that are engine objects: the delegate keeps the object's life token and does not call
// into it once the object is destroyed (Event skips such handlers; a direct call throws), so a
// component that forgets to unsubscribe cannot be called after it is gone.
//
// Event<Args...> is the multicast list of Delegate<void(Args...)>. Add and Remove are safe from
// any thread; Invoke calls the handlers of a snapshot taken when it starts, so a handler may add
// or remove handlers (itself included) and the change takes effect from the next Invoke. A
// handler that throws ends the invocation and the exception reaches the caller of Invoke.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

namespace detail {

// Address identifying an owner: the most-derived object for polymorphic types.
template <class O>
const void* OwnerAddress(const O* owner) {
  if constexpr (std::is_void_v<O>) {
    return owner;
  } else if constexpr (std::is_polymorphic_v<O>) {
    return owner ? dynamic_cast<const void*>(owner) : nullptr;
  } else {
    return static_cast<const void*>(owner);
  }
}

template <class O>
std::shared_ptr<Liveness> OwnerLife(const O* owner) {
  if constexpr (!std::is_void_v<O> && std::is_base_of_v<Object, O>) {
    if (owner) return static_cast<const Object*>(owner)->liveness();
  }
  return nullptr;
}

template <class F, class R, class... Args>
concept CallableAs = std::is_invocable_r_v < R,
        std::decay_t<F>
&, Args... > ;

// A callable that is neither a delegate, a pointer nor null.
template <class F, class D, class R, class... Args>
concept OwnerlessCallableAs =
    CallableAs<F, R, Args...> && !std::is_same_v<std::decay_t<F>, D> &&
    !std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>;

template <class T>
inline constexpr bool is_std_function_v = false;
template <class Sig>
inline constexpr bool is_std_function_v<std::function<Sig>> = true;

// The comparable part of a delegate.
struct HandlerKey {
  const void* owner = nullptr;
  const std::type_info* kind = nullptr;  // type of the callable (null: empty delegate)
  // Bits of the function or member-function pointer; zero for lambdas.
  alignas(void*) unsigned char bits[2 * sizeof(void*)] = {};

  template <class P>
  void SetBits(P p) {
    static_assert(sizeof(P) <= sizeof(bits), "pointer too large for a handler key");
    std::memcpy(bits, &p, sizeof(P));
  }

  friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
    if (a.kind == nullptr || b.kind == nullptr) return a.kind == b.kind;
    return a.owner == b.owner && *a.kind == *b.kind &&
           std::memcmp(a.bits, b.bits, sizeof(a.bits)) == 0;
  }

  std::size_t Hash() const {
    if (kind == nullptr) return 0;
    std::size_t h = std::hash<const void*>()(owner);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(kind->hash_code());
    for (std::size_t i = 0; i < sizeof(bits); i += sizeof(std::size_t)) {
      std::size_t word;
      std::memcpy(&word, bits + i, sizeof(word));
      mix(word);
    }
    return h;
  }
};

}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT: like assigning null to a delegate

  // A free (or static member) function; identity is the function pointer.
  Delegate(R (*fn)(Args...)) {  // NOLINT: implicit like a method group
    if (!fn) return;
    key_.kind = &typeid(fn);
    key_.SetBits(fn);
    fn_ = std::make_shared<const Function>(fn);
  }

  // A callable bound to an owner. A function pointer: identity is the owner and the function;
  // a lambda or std::function: equal only to its own copies. The owner is kept for
  // RemoveAll(owner) and for skipping the handler once an engine-object owner is gone.
  template <class O, detail::CallableAs<R, Args...> F>
  Delegate(const O* owner, F&& callable) {
    using C = std::decay_t<F>;
    if constexpr (std::is_pointer_v<C> || detail::is_std_function_v<C>) {
      if (!callable) return;  // an empty function makes an empty delegate
    }
    key_.owner = detail::OwnerAddress(owner);
    life_ = detail::OwnerLife(owner);
    if constexpr (std::is_pointer_v<C>) {
      key_.kind = &typeid(C);
      key_.SetBits(callable);
      fn_ = std::make_shared<const Function>(callable);
    } else {
      fn_ = std::make_shared<const Function>(std::forward<F>(callable));
      MakeUnique();
    }
  }

  // A callable without owner; as above (a lambda equals only its own copies).
  template <detail::OwnerlessCallableAs<Delegate, R, Args...> F>
  explicit Delegate(F&& callable)
      : Delegate(static_cast<const void*>(nullptr), std::forward<F>(callable)) {}

  // A member function of an owner; identity is the owner plus the member-function pointer.
  template <class O, class T>
  static Delegate Of(O* owner, R (T::*method)(Args...)) {
    static_assert(std::is_convertible_v<O*, T*>, "the owner has no such member function");
    return Bind(owner, method);
  }
  template <class O, class T>
  static Delegate Of(const O* owner, R (T::*method)(Args...) const) {
    static_assert(std::is_convertible_v<const O*, const T*>,
                  "the owner has no such member function");
    return Bind(owner, method);
  }

  explicit operator bool() const { return fn_ != nullptr; }

  // Calls the handler. Throws std::bad_function_call when empty, std::runtime_error when the
  // owner is an engine object that has been destroyed.
  R operator()(Args... args) const {
    if (!fn_) throw std::bad_function_call();
    if (!target_alive()) {
      throw std::runtime_error("The object that owns this handler has been destroyed");
    }
    return (*fn_)(std::forward<Args>(args)...);
  }

  // False once an engine-object owner has been destroyed; true for every other delegate.
  bool target_alive() const { return !life_ || life_->target != nullptr; }

  const void* owner() const { return key_.owner; }
  std::size_t hash() const { return key_.Hash(); }

  friend bool operator==(const Delegate& a, const Delegate& b) { return a.key_ == b.key_; }
  friend bool operator==(const Delegate& a, std::nullptr_t) { return !a.fn_; }

 private:
  struct UniqueHandle {};
  // Identity is the shared callable itself: copies share it, a new delegate never does.
  void MakeUnique() {
    key_.kind = &typeid(UniqueHandle);
    key_.SetBits(fn_.get());
  }

  template <class O, class M>
  static Delegate Bind(O* owner, M method) {
    Delegate d;
    if (!owner || !method) return d;
    d.key_.owner = detail::OwnerAddress(owner);
    d.key_.kind = &typeid(M);
    d.key_.SetBits(method);
    d.life_ = detail::OwnerLife(owner);
    d.fn_ = std::make_shared<const Function>([owner, method](Args... args) -> R {
      return (owner->*method)(std::forward<Args>(args)...);
    });
    return d;
  }

  detail::HandlerKey key_;
  std::shared_ptr<detail::Liveness> life_;
  std::shared_ptr<const Function> fn_;  // shared: copies (and event snapshots) are cheap
};

template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  Event() = default;
  Event(const Event& other) : list_(other.Snapshot()) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      auto list = other.Snapshot();
      std::lock_guard lock(mutex_);
      list_ = std::move(list);
    }
    return *this;
  }

  // An empty handler is ignored, like adding null to a delegate.
  void Add(Handler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(handler));
    list_ = std::move(next);
  }
  template <class O, class T>
  void Add(O* owner, void (T::*method)(Args...)) {
    Add(Handler::Of(owner, method));
  }
  // Answers the handler made: keep it to remove this one handler later.
  template <class O, detail::CallableAs<void, Args...> F>
  Handler Add(const O* owner, F&& callable) {
    Handler handler(owner, std::forward<F>(callable));
    Add(handler);
    return handler;
  }

  // Removes the last handler equal to the given one; false when there was none.
  bool Remove(const Handler& handler) {
    if (!handler) return false;
    std::lock_guard lock(mutex_);
    if (!list_) return false;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == handler) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  template <class O, class T>
  bool Remove(O* owner, void (T::*method)(Args...)) {
    return Remove(Handler::Of(owner, method));
  }

  // Removes every handler of the owner; returns how many.
  template <class O>
  std::size_t RemoveAll(const O* owner) {
    if (!owner) return 0;
    const void* address = detail::OwnerAddress(owner);
    std::lock_guard lock(mutex_);
    if (!list_) return 0;
    auto next = std::make_shared<List>();
    for (const auto& h : *list_) {
      if (h.owner() != address) next->push_back(h);
    }
    std::size_t removed = list_->size() - next->size();
    if (removed) list_ = next->empty() ? nullptr : std::move(next);
    return removed;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    list_.reset();
  }

  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return list_ ? list_->size() : 0;
  }
  bool empty() const { return Count() == 0; }

  bool Contains(const Handler& handler) const {
    auto list = Snapshot();
    if (!list) return false;
    for (const auto& h : *list) {
      if (h == handler) return true;
    }
    return false;
  }

  // The handlers as they stand now, in the order they were added; later changes to the event
  // leave the returned list alone (for callers that guard each handler on their own).
  std::vector<Handler> GetInvocationList() const {
    auto list = Snapshot();
    return list ? *list : std::vector<Handler>{};
  }

  // Calls every handler of the list as it stands now, in the order they were added.
  void Invoke(Args... args) const {
    auto list = Snapshot();
    if (!list) return;
    for (const auto& h : *list) {
      if (h.target_alive()) h(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  Event& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

 private:
  using List = std::vector<Handler>;

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return list_;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;  // immutable once published; null when empty
};

}  // namespace engine

template <class Signature>
struct std::hash<engine::Delegate<Signature>> {
  std::size_t operator()(const engine::Delegate<Signature>& d) const { return d.hash(); }
};
