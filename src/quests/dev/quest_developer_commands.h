#pragma once
// The developer commands of the quests: the checks of the scripts' product steps and of the
// definitions' content files, the stage
// condition check and explanation, the console's user-data import wrappers and the timing test
// of the text patterns. Each registers into the developer command table.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log.h"

namespace riposte {

class RecordList;
class ScriptRuntime;

void RegisterQuestDeveloperCommands();

class ScriptCheck {
 public:
  // Every product step of every registered stage (nested ones too) names a catalogue product;
  // ids holding the template marker may name one only at run time and are counted apart.
  static std::string CheckProductSteps(const ScriptRuntime& runtime);
};

class ContentCheck {
 public:
  // Every definition of the game rules' list that names a file has it in the data folder's body
  // files; definitions naming none are counted apart and alone open no dialog. A name that would
  // leave the folder counts as missing.
  static std::string CheckContentFiles(const std::vector<std::string>& args);
  static std::string CheckContentFiles(const RecordList& list, const std::string& folder);
};

class TriggerCheck {
 public:
  // Counts the triggers of every registered stage (once per kind it is registered under) and
  // those of kind 0, which name no trigger kind; any kind-0 trigger is a failure.
  static std::string CheckStageTriggers(const ScriptRuntime& runtime);
};

// The console's import of a user data text given in parts: the parts joined without separators.
std::string ImportUserDataCommand(const std::vector<std::string>& args);
std::string ImportUserDataRawCommand(const std::vector<std::string>& args);

// Logs what the function gives for an object; Bind keeps the function for later objects.
template <class T>
class LogComputed {
 public:
  using Compute = std::function<std::string(const T&)>;
  static void Log(const Compute& compute, const T& object) {
    if (compute) riposte::Log::Info(compute(object));
  }
  static std::function<void(const T&)> Bind(Compute compute) {
    return [compute = std::move(compute)](const T& object) { Log(compute, object); };
  }
};

class RegexSelfTest {
 public:
  // The six patterns over the five samples and, for a count above 0, one more made of count
  // random samples; each match count is a timed log line. Returns the lines.
  static std::vector<std::string> Run(int32_t count);
};

}  // namespace riposte
