#pragma once
// A journal transport that keeps what the journal asks of it: each chunk with its kind and its
// answer, the next-frame steps (run when the test says), the online answer and the clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/event_journal.h"

namespace riposte::testing {

struct JournalTransportFake {
  struct Sent {
    std::string chunk;
    std::string kind;
    JournalTransport::Done done;
  };
  std::vector<Sent> sent;
  std::vector<std::function<void()>> frames;
  bool online = true;
  int64_t now = 1'700'000'000;
  int onlineAsked = 0;

  JournalTransport Make() {
    JournalTransport transport;
    transport.send = [this](const std::string& chunk, const std::string& kind, JournalTransport::Done done) {
      sent.push_back({chunk, kind, std::move(done)});
    };
    transport.online = [this] {
      ++onlineAsked;
      return online;
    };
    transport.nextFrame = [this](std::function<void()> action) { frames.push_back(std::move(action)); };
    transport.language = [] { return std::string("fr"); };
    transport.now = [this] { return now; };
    return transport;
  }
  // The steps asked for so far, in order; those they ask for wait for the next call.
  void RunFrame() {
    std::vector<std::function<void()>> due;
    due.swap(frames);
    for (auto& step : due) step();
  }
  // Answers the oldest unanswered chunk.
  void Answer(std::size_t index, bool success, const std::string& reply) { sent.at(index).done(success, reply); }
  void Confirm(std::size_t index) { Answer(index, true, "{\"status\":\"ok\"}"); }
};

}  // namespace riposte::testing
