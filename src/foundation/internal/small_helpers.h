#pragma once
// Three small helpers other parts of the game name: the first hash of the LZ compressor's
// window, an equality of objects by identity, and a join of two values delivered apart.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

namespace riposte {

class LzCompressor {
 public:
  // The hash of the three window bytes at `position`, 0 to 2047: what the rolling update
  // (shift left by 4, xor the next byte, low 11 bits) reaches from 0 over the same bytes.
  // Bytes outside the window throw std::out_of_range.
  static int32_t InitialHash(std::span<const uint8_t> window, size_t position) {
    if (position >= window.size() || window.size() - position < 3) {
      throw std::out_of_range("the hash needs three bytes inside the window");
    }
    const int32_t b0 = window[position];
    const int32_t b1 = window[position + 1];
    const int32_t b2 = window[position + 2];
    return (((b0 * 256) ^ (b1 * 16)) & 0x7F0) ^ b2;
  }
};

// Objects are equal only when they are the same object (two missing ones included); the hash
// is the object's own.
struct ReferenceComparer {
  template <class T>
  bool Equals(const T* a, const T* b) const {
    return a == b;
  }
  template <class T>
  bool Equals(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
    return a.get() == b.get();
  }
  // A missing object throws std::invalid_argument.
  template <class T>
  size_t GetHashCode(const T* object) const {
    if (!object) throw std::invalid_argument("no object to hash");
    return std::hash<T>{}(*object);
  }
};

// One two-argument callback fed by two deliveries that may come in either order: it runs when
// the second arrives, with its arguments in first-second order. One flag for both values,
// never cleared.
template <class First, class Second>
class CallbackJoin {
 public:
  using Callback = std::function<void(const First&, const Second&)>;
  // A missing callback throws std::invalid_argument.
  explicit CallbackJoin(Callback callback) : callback_(std::move(callback)) {
    if (!callback_) throw std::invalid_argument("no callback to join values for");
  }

  void OnFirst(First value) {
    if (!one_arrived_) {
      first_ = std::move(value);
      one_arrived_ = true;
    } else {
      callback_(value, second_);
    }
  }
  void OnSecond(Second value) {
    if (!one_arrived_) {
      second_ = std::move(value);
      one_arrived_ = true;
    } else {
      callback_(first_, value);
    }
  }

 private:
  Callback callback_;
  First first_{};
  Second second_{};
  bool one_arrived_ = false;
};

}  // namespace riposte
