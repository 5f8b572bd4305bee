#pragma once
// A join of two values delivered apart.
#include <functional>
#include <stdexcept>
#include <utility>

namespace riposte {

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
