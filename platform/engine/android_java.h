#pragma once
// The engine's bridge to the Java classes and objects of the Android platform. The headless
// build has no Java runtime: a class exists only when registered by name (by a test, or a
// driver standing in for a device), with its static fields, static methods and a constructor;
// objects carry fields and methods of their own. An unregistered class has raw reference 0 and
// answers nothing; a method that throws on the Java side leaves a pending exception that the
// caller tests, describes and clears, as with the engine's bridge. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
using JavaObjectPtr = std::shared_ptr<JavaObject>;
// Null, an int, a string or an object.
using JavaValue = std::variant<std::monostate, int32_t, std::string, JavaObjectPtr>;
using JavaArgs = std::vector<JavaValue>;

class JavaObject {
 public:
  using Method = std::function<JavaValue(JavaObject& self, const JavaArgs& args)>;

  explicit JavaObject(std::string className) : class_name_(std::move(className)) {}

  const std::string& ClassName() const { return class_name_; }
  // A missing field or method gives null and raises a pending exception.
  JavaValue Get(const std::string& field) const;
  JavaValue Call(const std::string& method, const JavaArgs& args = {});

  void SetField(const std::string& field, JavaValue value) { fields_[field] = std::move(value); }
  void SetMethod(const std::string& method, Method body) { methods_[method] = std::move(body); }

 private:
  std::string class_name_;
  std::map<std::string, JavaValue> fields_;
  std::map<std::string, Method> methods_;
};

struct JavaClassDefinition {
  std::map<std::string, JavaValue> staticFields;
  std::map<std::string, std::function<JavaValue(const JavaArgs&)>> staticMethods;
  // Makes a new object of the class from the constructor's arguments; none: objects without
  // fields or methods.
  std::function<JavaObjectPtr(const JavaArgs&)> constructor;
};

// A handle of a class by its name, as the engine's class wrapper. Released with the handle.
class JavaClass {
 public:
  explicit JavaClass(std::string name);
  ~JavaClass();
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;

  // 0 for a class the platform does not have.
  std::intptr_t GetRawClass() const { return raw_; }
  JavaValue GetStatic(const std::string& field) const;
  JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) const;

 private:
  std::string name_;
  std::intptr_t raw_ = 0;
};

class JavaBridge {
 public:
  static void RegisterClass(const std::string& name, JavaClassDefinition definition);
  static bool HasClass(const std::string& name);
  // A new object of a registered class (null and a pending exception for an unknown one).
  static JavaObjectPtr New(const std::string& className, const JavaArgs& args = {});

  static bool ExceptionOccurred();
  // The pending exception's text goes to the engine's error log.
  static void ExceptionDescribe();
  static void ExceptionClear();
  // A Java side's failure, pending until cleared.
  static void Throw(std::string description);

  // Handles of classes made and not yet released.
  static int OpenClassHandles();
  static void ResetForTests();
};

// The value's object, string or int; the fallback for another kind.
JavaObjectPtr AsObject(const JavaValue& value);
std::string AsString(const JavaValue& value, const std::string& fallback = {});
int32_t AsInt(const JavaValue& value, int32_t fallback = 0);

}  // namespace engine
