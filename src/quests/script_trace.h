#pragma once
// The trace switches of the scripts: the step trace starts as the debug build switch (off in a
// release build), the stage trace off. With a trace off nothing is logged.
namespace riposte {

class ScriptTrace {
 public:
  static bool StepTrace();
  static bool StageTrace();
  static void SetStepTrace(bool on);
  static void SetStageTrace(bool on);
  static void ResetForTests();
};

}  // namespace riposte
