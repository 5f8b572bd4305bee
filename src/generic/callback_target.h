#pragma once
// The target a delegate reports through owner(): the most-derived object for polymorphic types,
// so that "every callback of this window" finds handlers bound through any of its bases.
#include <type_traits>

namespace riposte {

template <class O>
const void* CallbackTarget(const O* target) {
  if constexpr (std::is_polymorphic_v<O>) {
    return target ? dynamic_cast<const void*>(target) : nullptr;
  } else {
    return static_cast<const void*>(target);
  }
}

}  // namespace riposte
