#pragma once
// The typed switches of the platform settings section, read once at start-up and then read
// through static getters. For now the switches the configuration layer needs; the start-up
// pipeline adds the rest. Reading them from the section is the configuration
// loader's work (it sits above this layer, with the XML readers).
namespace riposte {

class SwitchFlags {
 public:
  // With the debug build switch on, the news request carries an extra player value.
  static bool Get1() { return state().get1; }
  static void SetGet1(bool on) { state().get1 = on; }
  // Content tables come from the local content folder instead of a download.
  static bool Get27() { return state().get27; }
  static void SetGet27(bool on) { state().get27 = on; }
  static bool LocalContent() { return Get27(); }
  static void SetLocalContent(bool on) { SetGet27(on); }
  // The binary AI data preload before fights, and the constants loader's extra log lines.
  static bool VerboseConstants() { return state().verboseConstants; }
  static void SetVerboseConstants(bool on) { state().verboseConstants = on; }
  static bool PreloadBinaryData() { return VerboseConstants(); }
  static void SetPreloadBinaryData(bool on) { SetVerboseConstants(on); }

  static void ResetForTests() { state() = State(); }

 private:
  struct State {
    bool get1 = false;
    bool get27 = false;
    bool verboseConstants = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace riposte
