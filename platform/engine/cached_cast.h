#pragma once
// dynamic_cast that remembers, per concrete type, when the answer is "no". A failed cast walks
// the whole class tree and compares type names as text; the passes over every component of a
// long list (layout, dimension notices, activation) ask the same question of the same few types
// thousands of times a frame. A success still goes through dynamic_cast (its adjustment is the
// language's business); only the lookups are kept, never walked, so no order comes from them.
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace detail {
template <class To, class From>
struct CastAnswers {
  const std::type_info* last = nullptr;
  bool last_castable = false;
  std::unordered_map<const std::type_info*, bool> known;
};
}  // namespace detail

// dynamic_cast<To*>(p), null for a null p.
template <class To, class From>
To* CachedCast(From* p) {
  if (!p) return nullptr;
  thread_local detail::CastAnswers<To, From> answers;
  const std::type_info* type = &typeid(*p);
  if (type == answers.last) return answers.last_castable ? dynamic_cast<To*>(p) : nullptr;
  auto it = answers.known.find(type);
  bool castable;
  if (it != answers.known.end()) {
    castable = it->second;
  } else {
    castable = dynamic_cast<To*>(p) != nullptr;
    answers.known.emplace(type, castable);
  }
  answers.last = type;
  answers.last_castable = castable;
  return castable ? dynamic_cast<To*>(p) : nullptr;
}

// The same for a downcast from a base that every object holds once (a component to its
// behaviour, a transform to its rect transform): a remembered "yes" is enough, and static_cast
// lands on the one object there is (it does not compile through a virtual base).
template <class To, class From>
  requires std::is_base_of_v<From, To>
To* CachedDowncast(From* p) {
  if (!p) return nullptr;
  thread_local detail::CastAnswers<To, From> answers;
  const std::type_info* type = &typeid(*p);
  if (type != answers.last) {
    auto it = answers.known.find(type);
    if (it == answers.known.end()) it = answers.known.emplace(type, dynamic_cast<To*>(p) != nullptr).first;
    answers.last = type;
    answers.last_castable = it->second;
  }
  return answers.last_castable ? static_cast<To*>(p) : nullptr;
}

}  // namespace engine
