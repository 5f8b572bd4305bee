/*
 * Keeps a registry of named class definitions and answers lookups, static calls and object
 * creation from it, reporting a failed lookup as one pending error text, not as a C++ exception.
 * The static calls and the class handles share a single Bridge, reached through B(). Callers
 * register a class first, then use it by name, and test ExceptionOccurred() after a call, since an
 * empty result may also be a real value.
 */
#include "platform/engine/android_java.h"

#include <optional>
#include <utility>

#include "platform/engine/debug.h"

namespace engine {
namespace {

struct Bridge {
  std::map<std::string, JavaClassDefinition> classes;
  std::map<std::string, std::intptr_t> raw;
  std::optional<std::string> pending;
  int open_handles = 0;
};

Bridge& B() {
  static Bridge bridge;
  return bridge;
}

// The pointer stays good while other classes are registered, as map nodes don't move, but not past
// ResetForTests().
const JavaClassDefinition* Find(const std::string& name) {
  const auto it = B().classes.find(name);
  return it == B().classes.end() ? nullptr : &it->second;
}

}  // namespace

JavaValue JavaObject::Get(const std::string& field) const {
  const auto it = fields_.find(field);
  if (it == fields_.end()) {
    JavaBridge::Throw("java.lang.NoSuchFieldError: " + class_name_ + "." + field);
    return {};
  }
  return it->second;
}

JavaValue JavaObject::Call(const std::string& method, const JavaArgs& args) {
  const auto it = methods_.find(method);
  if (it == methods_.end()) {
    JavaBridge::Throw("java.lang.NoSuchMethodError: " + class_name_ + "." + method);
    return {};
  }
  const Method body = it->second;  // the method may replace itself
  return body(*this, args);
}

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
  ++B().open_handles;
  // Looked up once: a class registered after the handle was made leaves raw_ at 0, though
  // GetStatic() and CallStatic() search by name each time and do find it.
  if (const auto it = B().raw.find(name_); it != B().raw.end()) raw_ = it->second;
}

JavaClass::~JavaClass() { --B().open_handles; }

JavaValue JavaClass::GetStatic(const std::string& field) const {
  const JavaClassDefinition* definition = Find(name_);
  const auto it = definition ? definition->staticFields.find(field) : std::map<std::string, JavaValue>::const_iterator();
  // Testing definition first keeps the default-made iterator from being compared.
  if (!definition || it == definition->staticFields.end()) {
    JavaBridge::Throw("java.lang.NoSuchFieldError: " + name_ + "." + field);
    return {};
  }
  return it->second;
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const {
  const JavaClassDefinition* definition = Find(name_);
  if (!definition || !definition->staticMethods.count(method)) {
    JavaBridge::Throw("java.lang.NoSuchMethodError: " + name_ + "." + method);
    return {};
  }
  // A copy, so the body survives if it registers its own class again, which overwrites the
  // definition.
  const auto body = definition->staticMethods.at(method);
  return body(args);
}

void JavaBridge::RegisterClass(const std::string& name, JavaClassDefinition definition) {
  B().classes[name] = std::move(definition);
  // An existing number is left alone, so registering a name again swaps the definition but keeps
  // the reference. Numbers start at 1, as 0 means no class: the third new name gets 2 + 1 = 3.
  B().raw.emplace(name, static_cast<std::intptr_t>(B().raw.size() + 1));
}

bool JavaBridge::HasClass(const std::string& name) { return Find(name) != nullptr; }

JavaObjectPtr JavaBridge::New(const std::string& className, const JavaArgs& args) {
  const JavaClassDefinition* definition = Find(className);
  if (!definition) {
    Throw("java.lang.ClassNotFoundException: " + className);
    return nullptr;
  }
  if (definition->constructor) return definition->constructor(args);
  return std::make_shared<JavaObject>(className);
}

bool JavaBridge::ExceptionOccurred() { return B().pending.has_value(); }

void JavaBridge::ExceptionDescribe() {
  if (B().pending) Debug::LogError(*B().pending);
}

void JavaBridge::ExceptionClear() { B().pending.reset(); }

void JavaBridge::Throw(std::string description) {
  // The first failure wins; later ones are dropped until ExceptionClear().
  if (!B().pending) B().pending = std::move(description);
}

int JavaBridge::OpenClassHandles() { return B().open_handles; }

void JavaBridge::ResetForTests() {
  const int open = B().open_handles;
  B() = Bridge();
  B().open_handles = open;  // handles alive now still release themselves
}

JavaObjectPtr AsObject(const JavaValue& value) {
  const JavaObjectPtr* object = std::get_if<JavaObjectPtr>(&value);
  return object ? *object : nullptr;
}

std::string AsString(const JavaValue& value, const std::string& fallback) {
  // Kinds are not converted: an int 5 gives the fallback, not "5".
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : fallback;
}

int32_t AsInt(const JavaValue& value, int32_t fallback) {
  const int32_t* number = std::get_if<int32_t>(&value);
  return number ? *number : fallback;
}

}  // namespace engine
