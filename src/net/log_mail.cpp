/*
 * Collects the engine's log messages in a buffer and hands them to the mail program as a mailto
 * address. Start subscribes OnLog, turns capturing on and makes a host object whose coroutine can
 * call Send after a delay. Send opens the mail and turns capturing off, so further Send calls do
 * nothing. All of it shares the one State behind S().
 */
#include "net/internal/log_mail.h"

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/system_info.h"
#include "platform/engine/text_format.h"
#include "platform/web/www.h"

namespace riposte {

using engine::Ref;

namespace {

struct State {
  std::string address;
  bool capturing = false;
  Ref<LogMailHost> host;
  std::string buffer;
  bool handler_added = false;
};

State& S() {
  static State state;
  return state;
}

// Its address is the key under which the log handler is added and later removed.
struct HandlerTag {};
const HandlerTag kHandlerTag;

void OnLog(const std::string& message, const std::string& stack, engine::LogType type) {
  if (!S().capturing) return;
  const std::string stack_part = stack.empty() ? std::string() : engine::Format("\n{0}", stack);
  // A message without a stack takes one line, "[type] message"; with a stack, the stack follows on
  // the next line.
  S().buffer += engine::Format("[{0}] {1}{2}\n", engine::ToString(type), message, stack_part);
}

// The engine escapes a space as '+', which mail programs show as it stands.
std::string EscapeForMail(std::string_view text) {
  // "a b" comes back as "a+b" and leaves here as "a%20b".
  std::string escaped = engine::WWW::EscapeURL(text);
  std::string out;
  out.reserve(escaped.size());
  for (char c : escaped) {
    if (c == '+') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

engine::Routine LogCaptureTimer::Wait(float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  LogMail::Send();
}

void LogMail::Start(std::string_view address, float delay_seconds) {
  S().address = std::string(address);
  if (!S().host) {
    // Kept apart from the host check, so making another host does not subscribe twice and record
    // every message double.
    if (!S().handler_added) {
      engine::Application::logMessageReceived().Add(
          &kHandlerTag, [](const std::string& m, const std::string& s, engine::LogType t) { OnLog(m, s, t); });
      S().handler_added = true;
    }
    S().capturing = true;
    auto object = engine::GameObject::Create(kHostName);
    S().host = object->AddComponent<LogMailHost>();
    // The delay runs as a coroutine on this object, so a scene load must not destroy it.
    engine::Object::DontDestroyOnLoad(object);
  }
  // With a delay of kMinDelay or less no timer starts, and the mail waits for a direct call of
  // Send.
  if (delay_seconds > kMinDelay) S().host->StartCoroutine(LogCaptureTimer(delay_seconds).Run());
}

void LogMail::Send() {
  if (!S().capturing) return;
  const std::string subject = engine::Format(
      "Log of {0} ({1}, {2}, {3})", engine::SystemInfo::deviceModel(),
      engine::SystemInfo::deviceName(), engine::ToString(engine::SystemInfo::deviceType()),
      engine::SystemInfo::deviceUniqueIdentifier());
  // Subject and body are escaped separately, since a raw '&' or line break in the log would break
  // up the address.
  engine::Application::OpenURL("mailto:" + S().address + "?subject=" + EscapeForMail(subject) +
                               "&body=" + EscapeForMail(S().buffer));
  S().capturing = false;
}

bool LogMail::Capturing() {
  return S().capturing;
}

const std::string& LogMail::Buffer() {
  return S().buffer;
}

Ref<LogMailHost> LogMail::Host() {
  return S().host;
}

void LogMail::ResetForTests() {
  // The handler must go before the state is replaced: the new state has handler_added false, so
  // the next Start subscribes again.
  engine::Application::logMessageReceived().RemoveAll(&kHandlerTag);
  if (S().host) engine::Object::DestroyImmediate(S().host->gameObject());
  S() = State();
}

}  // namespace riposte
