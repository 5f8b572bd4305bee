/*
 * Checks logging from the outside: messages go in through the static Debug functions and are read
 * back from a LogCapture, from a console sink writing into memory, or from handlers on the
 * Application log events. A LogCapture records only what is logged while it exists, so the tests
 * that use one create it before the calls they want to see. The Application events outlive a
 * single test while the handlers capture locals, so the test that adds handlers resets Application
 * as its last step.
 */
#include "platform/engine/debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/application.h"

namespace {

using engine::Application;
using engine::Debug;
using engine::LogType;

class DebugThing : public engine::Object {
 public:
  DebugThing() : Object("thing") {}
};

// The unnamed namespace is part of the logged type name, so moving this type changes the texts
// expected below.
struct AppError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(DebugTest, CaptureSeesTypesContextAndExceptions) {
  engine::LogCapture log;
  DebugThing thing;
  Debug::Log("hello", &thing);
  Debug::LogWarning("careful");
  Debug::LogError("bad");
  // An assertion that holds leaves no entry. That is why entry 3 is the failed one and the total
  // is 7: log, warning, error, assertion and three exceptions.
  Debug::Assert(true, "fine");
  Debug::Assert(false);
  Debug::LogException(AppError("it broke"));
  try {
    try {
      throw AppError("inner");
    } catch (...) {
      // Must run inside the catch block, because it attaches the exception being handled to the
      // new one. The logged stack then shows the inner error after an arrow.
      std::throw_with_nested(std::logic_error("outer"));
    }
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  try {
    // An int has no what() text, so the message is the type name alone.
    throw 42;
  } catch (...) {
    Debug::LogException(std::current_exception());
  }

  auto entries = log.entries();
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].context_id, thing.GetInstanceID());
  EXPECT_EQ(entries[0].stack, "");
  EXPECT_EQ(entries[3].type, LogType::Assert);
  EXPECT_EQ(entries[3].message, "Assertion failed");
  EXPECT_EQ(entries[4].message, "(anonymous namespace)::AppError: it broke");
  EXPECT_EQ(entries[4].stack, entries[4].message);
  EXPECT_EQ(entries[5].message, "std::logic_error: outer");
  EXPECT_NE(entries[5].stack.find(" ---> (anonymous namespace)::AppError: inner"),
            std::string::npos);
  EXPECT_EQ(entries[6].message, "int");
  EXPECT_EQ(log.Count(LogType::Exception), 3u);
  EXPECT_TRUE(log.Contains(LogType::Warning, "care"));
  EXPECT_FALSE(log.Contains(LogType::Error, "care"));
}

TEST(DebugTest, ConsoleFilterFollowsTheEngineRule) {
  struct Case {
    LogType filter;
    std::vector<LogType> shown;
  };
  // The filter is not a plain cut-off by severity: exceptions pass in every row, and an assertion
  // is shown at Warning but dropped at Error. Each shown list keeps the order of the write loop,
  // since the whole text is compared.
  const Case cases[] = {
      {LogType::Log,
       {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
      {LogType::Warning, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Exception}},
      {LogType::Error, {LogType::Error, LogType::Exception}},
      {LogType::Exception, {LogType::Exception}},
  };
  for (const auto& c : cases) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    engine::ConsoleLogSink sink(c.filter, out);
    for (auto type :
         {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}) {
      sink.Write(type, "m", "", 0);
    }
    // The memory stream settles buffer and size only on a flush or close, so the close must come
    // before the read. The buffer then belongs to the caller, who frees it.
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    std::string expected;
    for (auto type : c.shown) expected += "[" + std::string(engine::ToString(type)) + "] m\n";
    EXPECT_EQ(text, expected) << static_cast<int>(c.filter);
  }
  EXPECT_EQ(engine::ConsoleLogSink::ParseLevel("WARNING"), LogType::Warning);
  EXPECT_EQ(engine::ConsoleLogSink::ParseLevel("loud"), std::nullopt);
}

TEST(DebugTest, LogEventOnMainThreadAndNoRecursion) {
  engine::LogCapture log;
  std::vector<std::string> heard;
  int threaded = 0;
  int owner = 0;
  Application::logMessageReceived().Add(
      &owner, [&](const std::string& condition, const std::string&, LogType type) {
        heard.push_back(condition + "/" + std::to_string(static_cast<int>(type)));
        Debug::Log("from handler");  // reaches the sinks, not this handler again
      });
  Application::logMessageReceivedThreaded().Add(
      &owner, [&](const std::string&, const std::string&, LogType) { ++threaded; });
  Debug::LogError("main");
  std::thread([] { Debug::Log("worker"); }).join();
  // The worker's message does not reach this event, which hears the main thread only. The threaded
  // event counts "main" and "worker" but not the nested "from handler", hence 2.
  EXPECT_EQ(heard, (std::vector<std::string>{"main/0"}));
  EXPECT_EQ(threaded, 2);
  EXPECT_TRUE(log.Contains("from handler"));
  EXPECT_TRUE(log.Contains("worker"));

  // A throwing handler does not make logging throw.
  Application::logMessageReceived().Add(&heard, [](const std::string&, const std::string&,
                                                   LogType) { throw std::runtime_error("x"); });
  EXPECT_NO_THROW(Debug::Log("again"));
  EXPECT_TRUE(log.Contains(LogType::Exception, "std::runtime_error: x"));
  Application::ResetForTests();
}

TEST(DebugTest, RemovedSinkHearsNothing) {
  auto capture = std::make_unique<engine::LogCapture>();
  Debug::Log("one");
  {
    engine::LogCapture inner;
    // Both captures hear "two", but only the outer one existed for "one", so the sizes are 1 and
    // 2.
    Debug::Log("two");
    EXPECT_EQ(inner.size(), 1u);
  }
  EXPECT_EQ(capture->size(), 2u);
  capture.reset();
  Debug::Log("three");  // no sink left: nothing to see, nothing breaks
}

}  // namespace
