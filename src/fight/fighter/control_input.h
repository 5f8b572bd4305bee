#pragma once
// One control input: a code (1..8 the pad directions, 0 none, 9..14 the buttons) and a value,
// which carries the device number when the input comes from a game controller.
namespace riposte {

class ControlInput {
 public:
  ControlInput(int code_, int value_ = 0) : code(code_), value(value_) {}  // NOLINT
  virtual ~ControlInput() = default;

  virtual bool IsDirection() const { return code >= 1 && code <= 8; }
  virtual bool IsCode14() const { return code == 14; }
  // The input layer's kind of the device that made the input; 0 for the touch HUD.
  virtual int DeviceKind() const { return 0; }
  int DeviceNumber() const { return value; }

  int code = -1;
  int value = 0;
};
using ControlEvent = ControlInput;

// The input the fight HUD makes.
class HudControlInput : public ControlInput {
 public:
  explicit HudControlInput(int code_, int value_ = 0) : ControlInput(code_, value_) {}
};

// An input from a game controller or the keyboard.
class DeviceControlInput : public ControlInput {
 public:
  DeviceControlInput(int code_, int deviceKind, int deviceNumber)
      : ControlInput(code_, deviceNumber), deviceKind_(deviceKind) {}
  int DeviceKind() const override { return deviceKind_; }

 private:
  int deviceKind_ = 0;
};

}  // namespace riposte
