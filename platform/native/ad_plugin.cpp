#include "platform/native/ad_plugin.h"

#include <set>

namespace native {
namespace {

struct State {
  std::vector<std::string> calls;
  bool answers = true;
  std::set<int> available;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

engine::Event<>& AdPlugin::AdAvailable() {
  static engine::Event<> event;
  return event;
}
engine::Event<int>& AdPlugin::AdNotAvailable() {
  static engine::Event<int> event;
  return event;
}
engine::Event<const std::string&>& AdPlugin::RequestFailed() {
  static engine::Event<const std::string&> event;
  return event;
}
engine::Event<>& AdPlugin::AdStarted() {
  static engine::Event<> event;
  return event;
}
engine::Event<int>& AdPlugin::AdFinished() {
  static engine::Event<int> event;
  return event;
}

bool AdPlugin::IsAdAvailable(int format) { return S().available.count(format) != 0; }

void AdPlugin::RequestAd(int format) {
  S().calls.push_back("request " + std::to_string(format));
  if (S().answers && !IsAdAvailable(format)) AdNotAvailable().Invoke(format);
}

void AdPlugin::ShowAd(int format) { S().calls.push_back("show " + std::to_string(format)); }

std::vector<std::string> AdPlugin::Calls() { return S().calls; }
void AdPlugin::SetAnswersRequests(bool answers) { S().answers = answers; }
void AdPlugin::SetAvailable(int format, bool available) {
  if (available) {
    S().available.insert(format);
  } else {
    S().available.erase(format);
  }
}

void AdPlugin::ResetForTests() {
  S() = State();
  AdAvailable().Clear();
  AdNotAvailable().Clear();
  RequestFailed().Clear();
  AdStarted().Clear();
  AdFinished().Clear();
}

}  // namespace native
