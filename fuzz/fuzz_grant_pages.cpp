// The game server's pending-grant pages on any posted body: the query and the confirmation
// answer JSON (to JSON bodies and to the game's forms), and a refused body leaves the waiting
// grants as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/grant_pages.h"

using namespace riposte::game_server;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  GrantBook book;
  book.Add("u1", "gems", "player", 25);
  book.Add("u1", "coins", "player", 3);
  std::string answer;
  (void)book.AnswerQuery(body, answer);
  if (answer.empty()) __builtin_trap();
  const bool confirmed = book.AnswerConfirm(body, answer);
  if (!confirmed && book.Of("u1").size() != 2) __builtin_trap();
  if (book.Of("u1").size() > 2) __builtin_trap();
  return 0;
}
