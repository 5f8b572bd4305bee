#pragma once
// One helper thread, kept for the program's life, that makes the signatures of saved texts
// beside the main thread's writes and syncs. A save signs on every change: starting a thread
// each time costs more than the wait it saves on a fast disk. Any thread may ask; the answers
// come in the order asked.
#include <future>
#include <string>
#include <string_view>

namespace riposte {

class SigningThread {
 public:
  // The signature of text with key, as DataDigest::OfText(text, key) makes it. text must stay
  // as it is until the answer is taken. When no thread can be started the answer is made here.
  static std::future<std::string> Sign(std::string_view text, std::string key);
};

}  // namespace riposte
