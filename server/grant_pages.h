#pragma once
// The back office's pending grants on the HTTP front: gems and currencies given outside the
// realtime session wait for their user, are answered to the query page as a JSON array, and
// leave once the confirmation page names their ids. Bodies are JSON objects of text values or
// the game's signed forms (the user as "uid", the ids as "value"), bounded before they are
// parsed; a bad one is refused and changes nothing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte::game_server {

struct PendingGrant {
  std::int64_t id = 0;
  std::string name;    // "gems", "coins", "tickets", ...
  std::string target;  // "player" or "total"
  std::int64_t amount = 0;
};

class GrantBook {
 public:
  static constexpr std::string_view kPendingPath = "/service/grants/pending";
  static constexpr std::string_view kConfirmPath = "/service/grants/confirm";
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::size_t kMaxPerUser = 256;
  static constexpr std::size_t kMaxIds = 1024;

  // False when the user already has kMaxPerUser grants waiting.
  bool Add(const std::string& user, std::string name, std::string target, std::int64_t amount);
  const std::vector<PendingGrant>& Of(std::string_view user) const;
  // The query page: the user's waiting grants; false (and an error text) for a bad body.
  bool AnswerQuery(std::string_view body, std::string& answer) const;
  // The confirmation page: removes the named ids of the user and answers those it removed.
  bool AnswerConfirm(std::string_view body, std::string& answer);
  // What the store keeps and gives back.
  const std::map<std::string, std::vector<PendingGrant>, std::less<>>& waiting() const { return waiting_; }
  std::int64_t next_id() const { return next_id_; }
  void Restore(std::map<std::string, std::vector<PendingGrant>, std::less<>> waiting, std::int64_t next_id) {
    waiting_ = std::move(waiting);
    next_id_ = next_id;
  }
  // Changed since the last MarkSaved.
  bool changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }

 private:
  std::map<std::string, std::vector<PendingGrant>, std::less<>> waiting_;
  std::int64_t next_id_ = 1;
  bool changed_ = false;
};

}  // namespace riposte::game_server
