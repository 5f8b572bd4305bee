#pragma once
// Any object as text for the log: the full name of its run-time type, then its data as JSON
// indented by two (through the object's nlohmann to_json). Records that carry credentials
// write them masked in their to_json, so a dump never shows one.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "foundation/diagnostic_switches.h"

namespace riposte {

class DebugDump {
 public:
  // The empty text when debugOnly is set and the debug switch is off. The library's errors
  // reach the caller.
  template <class T>
  requires(!std::is_pointer_v<T>)
  static std::string ToJsonText(const T& object, bool debugOnly) {
    if (debugOnly && !DiagnosticSwitches::DebugMode()) return {};
    // Members in their own order where the type can write an ordered document.
    if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
      const nlohmann::ordered_json data = object;
      return TypeName(typeid(object)) + data.dump(2);
    } else {
      const nlohmann::json data = object;
      return TypeName(typeid(object)) + data.dump(2);
    }
  }
  // A null object gives the empty text.
  template <class T>
  static std::string ToJsonText(const T* object, bool debugOnly) {
    return object ? ToJsonText(*object, debugOnly) : std::string();
  }
  template <class T>
  static std::string ToJsonText(const std::shared_ptr<T>& object, bool debugOnly) {
    return ToJsonText(static_cast<const T*>(object.get()), debugOnly);
  }
  static std::string ToJsonText(std::nullptr_t, bool) { return {}; }

  // The debug-only dump as one information message of the log.
  template <class T>
  static void Log(const T& object) {
    WriteLog(ToJsonText(object, true));
  }

  // The demangled name of a type, namespaces included.
  static std::string TypeName(const std::type_info& type);

 private:
  static void WriteLog(const std::string& text);
};

}  // namespace riposte
