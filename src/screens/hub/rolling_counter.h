#pragma once
// A displayed number that rolls towards a new value instead of jumping: each frame (once the
// first 1/60 s has passed) it moves by a step that grows exponentially, and lands exactly on the
// target. Its owner steps it once a frame and shows Current().
namespace riposte {

class RollingCounter {
 public:
  static constexpr float kMinFrame = 1.0f / 60.0f;

  // Current and target start at the value, unclamped.
  RollingCounter(double value, double minimum, double maximum)
      : target_(value), minimum_(minimum), maximum_(maximum), current_(value) {}

  double Current() const { return current_; }
  double Target() const { return target_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  bool IsRunning() const { return running_; }
  float SpeedFactor() const { return speed_; }
  // Plain stores: no clamping, no start.
  void set_Minimum(double v) { minimum_ = v; }
  void set_Maximum(double v) { maximum_ = v; }
  void set_Current(double v) { current_ = v; }
  void set_Target(double v) { target_ = v; }
  void set_IsRunning(bool v) { running_ = v; }
  void set_SpeedFactor(float v) { speed_ = v; }

  // Current and target jump to x (clamped); the roll stops.
  void Reset(double x);
  // The target becomes x (clamped); an idle counter starts rolling from step 1.
  void SetTarget(double x);
  void AddToTarget(double x) { SetTarget(target_ + x); }
  void Finish();
  double CurrentFraction() const { return (current_ - minimum_) / (maximum_ - minimum_); }
  double TargetFraction() const { return (target_ - minimum_) / (maximum_ - minimum_); }
  // One frame of the given length (the engine's frame time by default).
  void Step();
  void Step(float frameSeconds);

 private:
  double Clamp(double x) const { return x > maximum_ ? maximum_ : (x < minimum_ ? minimum_ : x); }

  float accumulator_ = 0.0f;
  double step_ = 1.0;
  float elapsed_ = 0.0f;
  bool running_ = false;
  double target_;
  double minimum_;
  double maximum_;
  double current_;
  float speed_ = 1.0f;
};

}  // namespace riposte
