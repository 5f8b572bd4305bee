#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/core_fixture.h"
#include "core/internal/services/byte_arrays.h"
#include "core/services/main_thread_queue.h"
#include "data/settings_reader.h"

// The owners' classes of two slots, as small stand-ins that note their creation.
namespace riposte {
class Service7 {
 public:
  Service7();
};
class PackService {
 public:
  PackService();
};
}  // namespace riposte

namespace riposte {
namespace {

std::vector<std::string>& Created() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

Service7::Service7() {
  Created().push_back("service 7");
  // A constructor sees the slots made before it and the empty ones after it.
  Created().push_back(ServiceLocator::ContentService() ? "content there" : "content missing");
  Created().push_back(ServiceLocator::PackService() ? "pack there" : "pack missing");
}
PackService::PackService() { Created().push_back("pack"); }

namespace {

using testing::CoreTest;

class ServiceLocatorTest : public CoreTest {};

TEST_F(ServiceLocatorTest, TheFirstAccessCreatesEveryServiceInOrderOnce) {
  Created().clear();
  ServiceLocator::SetPackServiceFactory([] { return std::make_shared<PackService>(); });
  ServiceLocator::SetService7Factory([] { return std::make_shared<Service7>(); });
  EXPECT_FALSE(ServiceLocator::ClanManager());  // no factory: the slot stays empty
  EXPECT_EQ(Created(), (std::vector<std::string>{"service 7", "content there", "pack missing", "pack"}));
  auto service = ServiceLocator::Service7();
  EXPECT_TRUE(service);
  EXPECT_EQ(ServiceLocator::Service7(), service);
  EXPECT_EQ(Created().size(), 4u);
}

TEST_F(ServiceLocatorTest, ServerVersionsWithinTheBoundsAreSupported) {
  struct Case {
    int version;
    bool supported;
  } cases[] = {{31, false}, {32, true}, {35, true}, {36, false}};
  for (const auto& c : cases) EXPECT_EQ(ServiceLocator::IsVersionSupported(c.version), c.supported) << c.version;
  ServiceLocator::SetCurrentProtocolVersion(40);
  EXPECT_TRUE(ServiceLocator::IsVersionSupported(36));
  EXPECT_EQ(ServiceLocator::MinProtocolVersion(), 32);
  // The settings reader's server version is the one the check reads.
  EXPECT_TRUE(ServiceLocator::IsServerVersionSupported());
}

class MainThreadQueueTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::Application::set_isPlaying(true);
  }
};

TEST_F(MainThreadQueueTest, ActionsFromThreadsRunInQueueOrderInTheNextFrame) {
  MainThreadQueue::EnsureCreated();
  ASSERT_FALSE(MainThreadQueue::Disabled());
  std::vector<int> order;
  std::mutex lock;
  std::vector<int> entered;
  auto worker = [&](int first) {
    for (int i = first; i < first + 50; ++i) {
      std::lock_guard guard(lock);  // fixes the entry order the queue must keep
      entered.push_back(i);
      MainThreadQueue::Enqueue([&order, i] { order.push_back(i); });
    }
  };
  std::thread a(worker, 0);
  std::thread b(worker, 100);
  a.join();
  b.join();
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(MainThreadQueue::QueueEmpty());
  Frame();
  EXPECT_EQ(order, entered);
  EXPECT_TRUE(MainThreadQueue::QueueEmpty());
}

TEST_F(MainThreadQueueTest, AnActionQueuedDuringADrainWaitsAndAThrowingOneStopsNoOther) {
  MainThreadQueue::EnsureCreated();
  std::vector<std::string> ran;
  MainThreadQueue::Enqueue([&ran] {
    ran.push_back("first");
    MainThreadQueue::Enqueue([&ran] { ran.push_back("later"); });
  });
  MainThreadQueue::Enqueue([] { throw std::runtime_error("action failed"); });
  MainThreadQueue::Enqueue([&ran] { ran.push_back("after the failure"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
  EXPECT_TRUE(log().Contains("action failed"));
  Frame();
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran.back(), "later");
}

TEST_F(MainThreadQueueTest, AMissingActionFailsAlsoWhenDisabled) {
  engine::Application::set_isPlaying(false);
  MainThreadQueue::EnsureCreated();
  engine::Application::set_isPlaying(true);
  EXPECT_TRUE(MainThreadQueue::Disabled());
  EXPECT_THROW(MainThreadQueue::Enqueue(nullptr), std::invalid_argument);
  bool ran = false;
  MainThreadQueue::Enqueue([&ran] { ran = true; });
  Frame();
  EXPECT_FALSE(ran);
}

void NoteFocus(bool focused);
std::vector<bool>& Focus() {
  static std::vector<bool> list;
  return list;
}
void NoteFocus(bool focused) { Focus().push_back(focused); }
void Failing(bool) { throw std::runtime_error("handler failed"); }

TEST_F(MainThreadQueueTest, TheFocusHandlersRunOnceEachAndAFailureSkipsNone) {
  MainThreadQueue::EnsureCreated();
  Focus().clear();
  MainThreadQueue::AddFirstHandler(&Failing);
  MainThreadQueue::AddFirstHandler(&NoteFocus);
  MainThreadQueue::AddFirstHandler(&NoteFocus);
  MainThreadQueue::Instance()->OnApplicationFocus(false);
  EXPECT_EQ(Focus(), std::vector<bool>{false});
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "handler failed"));
  MainThreadQueue::RemoveFirstHandler(&NoteFocus);
  MainThreadQueue::Instance()->OnApplicationFocus(true);
  EXPECT_EQ(Focus().size(), 1u);
}

TEST(ThreadLogTest, DescribeCodeNamesTheCodeOrTheMissingRecord) {
  const CodeRecord negative{-7};
  EXPECT_EQ(ThreadLog::DescribeCode(&negative), "result code -7 received");
  EXPECT_EQ(ThreadLog::DescribeCode(nullptr), "no result record");
}

TEST(ByteArraysTest, SliceAndEqual) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
  auto empty = std::make_shared<const std::vector<std::uint8_t>>();
  EXPECT_EQ(ByteArrays::Slice(bytes, 0, 4), bytes);  // the same array, not a copy
  EXPECT_EQ(*ByteArrays::Slice(bytes, 1, 2), (std::vector<std::uint8_t>{2, 3}));
  EXPECT_THROW(ByteArrays::Slice(empty, 0, 0), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(bytes, 4, 0), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(bytes, 1, 4), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(bytes, 0, -1), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(nullptr, 0, 0), std::invalid_argument);
  EXPECT_TRUE(ByteArrays::Equal(bytes, ByteArrays::Slice(bytes, 0, 4)));
  EXPECT_FALSE(ByteArrays::Equal(bytes, nullptr));
  EXPECT_FALSE(ByteArrays::Equal(bytes, ByteArrays::Slice(bytes, 0, 3)));
}

}  // namespace
}  // namespace riposte
