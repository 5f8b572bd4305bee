/*
 * Pins down when two Delegates are equal and how an Event stores, removes and calls its handlers.
 * Removal by value rests on that equality, so the event tests depend on the rules in the identity
 * table. Handlers mostly report by appending to the fixture's calls list, which lets a test
 * compare both which handlers ran and in what order. Other cases cover lists changed during a
 * call, handlers that throw, owners that are destroyed and changes made from a second thread.
 */
#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

using engine::Delegate;
using engine::Event;

// Plain functions cannot capture the fixture, so they reach its list through this pointer. It is
// null outside SetUp and TearDown, so FreeA and FreeB may run only within an EventTest.
std::vector<std::string>* g_calls = nullptr;
void FreeA(int) {
  g_calls->push_back("freeA");
}
void FreeB(int) {
  g_calls->push_back("freeB");
}

struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
  void OnOther(int v) { calls->push_back(name + "other" + std::to_string(v)); }
  int Twice(int v) const { return 2 * v; }
};

struct BaseA {
  virtual ~BaseA() = default;
  int a = 0;
};
struct BaseB {
  virtual ~BaseB() = default;
  void Handle(int) { ++count; }
  int count = 0;
};
// With two polymorphic bases, the BaseB part sits at another address than the whole object, which
// is what the owner test needs.
struct Both : BaseA, BaseB {};

class EventThing : public engine::Object {
 public:
  EventThing() : Object("thing") {}
  void Handle(int) { ++calls; }
  int calls = 0;
};

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(EventTest, DelegateIdentity) {
  Listener x{&calls, "x"}, y{&calls, "y"};
  using D = Delegate<void(int)>;
  // Each call builds a new delegate from the same lambda expression, so the table can show that
  // neither equal code nor equal captures make two delegates equal.
  auto lambda_for = [&](const Listener* owner, int tag) {
    return D(owner, [tag, this](int) { calls.push_back(std::to_string(tag)); });
  };
  const D kept = lambda_for(&x, 1);
  const D kept_copy = kept;
  const D free_a(&FreeA);
  // Wrapping in std::function hides the function pointer, so this delegate equals only its own
  // copies and not free_a.
  const D wrapped{std::function<void(int)>(&FreeA)};
  struct Case {
    const char* what;
    D a, b;
    bool equal;
  };
  const Case cases[] = {
      // A member function: the object and the member function, however often it is built.
      {"same object, same member", D::Of(&x, &Listener::OnValue), D::Of(&x, &Listener::OnValue),
       true},
      {"other object", D::Of(&x, &Listener::OnValue), D::Of(&y, &Listener::OnValue), false},
      {"other member", D::Of(&x, &Listener::OnValue), D::Of(&x, &Listener::OnOther), false},
      // A free function: the function, as a static method's delegates compare.
      {"one free function wrapped twice", D(&FreeA), D(&FreeA), true},
      {"two free functions", D(&FreeA), D(&FreeB), false},
      {"a function pointer under one owner, twice", D(&x, &FreeA), D(&x, &FreeA), true},
      {"a function pointer under two owners", D(&x, &FreeA), D(&y, &FreeA), false},
      // A lambda or a std::function: only its own handle and its copies.
      {"a lambda and its copy", kept, kept_copy, true},
      {"one expression built twice, other captures", lambda_for(&x, 1), lambda_for(&x, 2), false},
      {"one expression built twice, same captures", lambda_for(&x, 1), lambda_for(&x, 1), false},
      {"a lambda and a member of its owner", kept, D::Of(&x, &Listener::OnValue), false},
      {"a free function and its copy", free_a, D(free_a), true},
      {"a std::function and its copy", wrapped, D(wrapped), true},
      {"one std::function target wrapped twice", wrapped, D(std::function<void(int)>(&FreeA)),
       false},
      {"empty and empty", D(), D(nullptr), true},
      {"empty and a function", D(), free_a, false},
      {"an empty std::function is empty", D(std::function<void(int)>()), D(), true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.a == k.b, k.equal) << k.what;
    EXPECT_EQ(k.b == k.a, k.equal) << k.what;
    // Equal delegates must hash alike or an unordered_set would keep both. Nothing is asked of
    // unequal ones, since hash collisions are allowed.
    if (k.equal) EXPECT_EQ(k.a.hash(), k.b.hash()) << k.what;
  }
  EXPECT_EQ(D::Of(&x, &Listener::OnValue).owner(), &x);
  EXPECT_EQ(kept.owner(), &x);

  // Const member functions and return values.
  Delegate<int(int)> twice =
      Delegate<int(int)>::Of(static_cast<const Listener*>(&x), &Listener::Twice);
  EXPECT_EQ(twice(21), 42);

  // Six items go in. The two FreeA delegates merge and so do the two OnValue ones, while the two
  // lambdas stay apart, which leaves 4.
  std::unordered_set<D> set{free_a, D(&FreeA), D::Of(&x, &Listener::OnValue),
                            D::Of(&x, &Listener::OnValue), kept, lambda_for(&x, 1)};
  EXPECT_EQ(set.size(), 4u);
}

TEST_F(EventTest, ALambdaHandlerIsRemovedThroughTheHandleThatAddedIt) {
  Listener x{&calls, "x"};
  Event<int> ev;
  // Two registrations of one expression with different captures are two handlers.
  auto add = [&](int tag) {
    return ev.Add(&x, [tag, this](int v) { calls.push_back(std::to_string(tag * v)); });
  };
  const auto first = add(1);
  const auto second = add(10);
  EXPECT_FALSE(ev.Remove(Delegate<void(int)>(&x, [](int) {})));  // a new lambda removes nothing
  EXPECT_TRUE(ev.Remove(first));
  // Only the handler with tag 10 is left, so the value 2 gives "20".
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"20"}));
  EXPECT_TRUE(ev.Contains(second));
  EXPECT_FALSE(ev.Remove(first));
}

TEST_F(EventTest, OwnerIsTheWholeObjectThroughAnyBase) {
  Both both;
  BaseB* as_b = &both;
  auto d = Delegate<void(int)>::Of(as_b, &BaseB::Handle);
  // The delegate was built from a BaseB pointer yet reports the address of the whole object.
  // RemoveAll can therefore find it through a BaseA pointer, although the two base pointers
  // differ.
  EXPECT_EQ(d.owner(), static_cast<const void*>(&both));
  Event<int> ev;
  ev += d;
  EXPECT_EQ(ev.RemoveAll(static_cast<BaseA*>(&both)), 1u);
}

TEST_F(EventTest, RemoveTakesTheLastOccurrence) {
  Listener x{&calls, "x"};
  Event<int> ev;
  auto h = Delegate<void(int)>::Of(&x, &Listener::OnValue);
  const Delegate<void(int)> free_a(&FreeA);
  ev += h;
  ev += free_a;
  ev += h;
  ev += &FreeB;
  // The list is x, FreeA, x, FreeB. Dropping the last x leaves x, FreeA, FreeB; dropping the first
  // would have put freeA ahead of x1.
  ev -= h;  // the second x goes
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"x1", "freeA", "freeB"}));
  EXPECT_TRUE(ev.Remove(Delegate<void(int)>(&FreeA)));  // a function is found again by itself
  // The line above already took out the only FreeA entry, so an equal delegate finds nothing. The
  // first x and FreeB remain.
  EXPECT_FALSE(ev.Remove(free_a));
  EXPECT_EQ(ev.Count(), 2u);
  ev += Delegate<void(int)>();  // adding an empty handler is a no-op
  EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(EventTest, HandlersChangingTheListTakeEffectNextTime) {
  Event<int> ev;
  Listener owner{&calls, "o"};
  // Declared before it is assigned so that the lambda can capture it by reference and remove
  // itself by its own handle.
  Delegate<void(int)> self;
  self = Delegate<void(int)>(&owner, [&](int) {
    calls.push_back("self");
    ev.Remove(self);
    ev.Add(&FreeA);
  });
  ev += self;
  ev += &FreeB;
  ev.Invoke(0);
  // The first call works on the list as it stood at the start: FreeB is not skipped when self
  // leaves, and FreeA is not called although it was added. The second call sees FreeB, then FreeA.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "freeB"}));
  calls.clear();
  ev.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"freeB", "freeA"}));
}

TEST_F(EventTest, RemoveAllByOwnerAndThrowingHandler) {
  Listener x{&calls, "x"}, y{&calls, "y"};
  Event<int> ev;
  ev.Add(&x, &Listener::OnValue);
  ev.Add(&y, &Listener::OnValue);
  ev.Add(&x, [&](int) { throw std::runtime_error("boom"); });
  ev.Add(&y, &Listener::OnOther);
  EXPECT_THROW(ev.Invoke(3), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"x3", "y3"}));  // stops at the throw

  // A lambda added with an owner counts as that owner's handler, so x loses both its member
  // function and the throwing lambda.
  EXPECT_EQ(ev.RemoveAll(&x), 2u);
  calls.clear();
  ev.Invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"y4", "yother4"}));
}

TEST_F(EventTest, DestroyedObjectOwnerIsNotCalled) {
  auto thing = std::make_unique<EventThing>();
  EventThing* raw = thing.get();
  Event<int> ev;
  ev.Add(raw, &EventThing::Handle);
  // Held outside the event to show the difference once the object is gone: the event passes over a
  // dead target silently, while calling the delegate directly throws.
  auto direct = Delegate<void(int)>::Of(raw, &EventThing::Handle);
  ev.Invoke(1);
  EXPECT_EQ(raw->calls, 1);
  thing.reset();
  ev.Invoke(2);  // must not touch the freed object
  EXPECT_FALSE(direct.target_alive());
  EXPECT_THROW(direct(1), std::runtime_error);
}

TEST_F(EventTest, AddFromAnotherThreadWhileInvoking) {
  Event<> ev;
  std::atomic<int> hits{0};
  std::atomic<bool> stop{false};
  // Only the addresses matter: they give 200 distinct owners, so each handler can be removed by
  // itself.
  static int owners[200];
  ev.Add(&owners[0], [&] { ++hits; });
  std::thread adder([&] {
    for (int i = 1; i < 200; ++i) ev.Add(&owners[i], [&] { ++hits; });
    // Removes owners 1, 3, up to 199, which is 100 of the 200 handlers. The even ones stay,
    // including owner 0, added before the thread started.
    for (int i = 1; i < 200; i += 2) ev.RemoveAll(&owners[i]);
    stop = true;
  });
  while (!stop) ev.Invoke();
  adder.join();
  EXPECT_EQ(ev.Count(), 100u);
  // The loop above ran an unknown number of times, so the counter starts again. With the adder
  // joined, one call must hit each remaining handler exactly once.
  hits = 0;
  ev.Invoke();
  EXPECT_EQ(hits.load(), 100);
}

TEST_F(EventTest, InvocationListIsASnapshot) {
  Listener x{&calls, "x"}, y{&calls, "y"};
  Event<int> ev;
  EXPECT_TRUE(ev.GetInvocationList().empty());
  ev.Add(&x, &Listener::OnValue);
  ev.Add(&y, &Listener::OnValue);
  auto list = ev.GetInvocationList();
  ev.Remove(&x, &Listener::OnValue);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], Delegate<void(int)>::Of(&x, &Listener::OnValue));
  // The copied list still holds x and its delegates stay callable, although x has left the event
  // by now.
  for (const auto& h : list) h(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"x1", "y1"}));
  EXPECT_EQ(ev.GetInvocationList().size(), 1u);
}

}  // namespace
