/*
 * Keeps each user's pending grants and answers the two pages that list and clear them. Add files a
 * grant under a fresh id, AnswerQuery lists what waits without removing it, and AnswerConfirm
 * erases the ids sent back, so a grant is listed again until it is confirmed. Both pages read
 * their body through Fields, which gives JSON and form bodies the same field names. Adding and
 * removing set changed_, which stays set until MarkSaved.
 */
#include "server/grant_pages.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/service_pages.h"

namespace riposte::game_server {

namespace {

// The game's signed form names the user and the ids by the back office's own field names.
constexpr std::string_view kFormUserField = "uid";
constexpr std::string_view kFormIdsField = "value";

// The body's text fields; none when it is not one flat object of texts within the bound, nor a
// form. A form's user and ids are read under the JSON body's names.
std::optional<std::map<std::string, std::string>> Fields(std::string_view body) {
  if (body.size() > GrantBook::kMaxBodyBytes) return std::nullopt;
  // The first byte alone decides: a JSON body with a space before its brace goes to the form
  // parser.
  if (!body.starts_with('{')) {
    std::vector<std::pair<std::string, std::string>> form;
    if (!ServicePages::ParseForm(body, form)) return std::nullopt;
    std::map<std::string, std::string> fields;
    for (auto& [key, value] : form) {
      // Other form fields are dropped, and a repeated one overwrites the earlier value.
      if (key == kFormUserField) fields["user"] = std::move(value);
      if (key == kFormIdsField) fields["ids"] = std::move(value);
    }
    return fields;
  }
  // The false turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  std::map<std::string, std::string> fields;
  for (const auto& [key, value] : json.items()) {
    // One value that is not text refuses the whole body: {"user":"7","ids":3} fails, "ids":"3"
    // passes.
    if (!value.is_string()) return std::nullopt;
    fields[key] = value.get<std::string>();
  }
  return fields;
}

std::string Error(std::string_view text) { return nlohmann::json{{"error", std::string(text)}}.dump(); }

}  // namespace

bool GrantBook::Add(const std::string& user, std::string name, std::string target, std::int64_t amount) {
  auto& list = waiting_[user];
  if (list.size() >= kMaxPerUser) return false;
  // The id advances only here, so a refused grant uses none up.
  list.push_back({next_id_++, std::move(name), std::move(target), amount});
  changed_ = true;
  return true;
}

const std::vector<PendingGrant>& GrantBook::Of(std::string_view user) const {
  static const std::vector<PendingGrant> none;
  const auto it = waiting_.find(user);
  return it == waiting_.end() ? none : it->second;
}

bool GrantBook::AnswerQuery(std::string_view body, std::string& answer) const {
  const auto fields = Fields(body);
  if (!fields || !fields->contains("user")) {
    answer = Error("the query names no user");
    return false;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const PendingGrant& grant : Of(fields->at("user"))) {
    list.push_back({{"id", grant.id}, {"name", grant.name}, {"target", grant.target}, {"amount", grant.amount}});
  }
  answer = list.dump();
  return true;
}

bool GrantBook::AnswerConfirm(std::string_view body, std::string& answer) {
  const auto fields = Fields(body);
  if (!fields || !fields->contains("user") || !fields->contains("ids")) {
    answer = Error("the confirmation names no user or ids");
    return false;
  }
  std::vector<std::int64_t> ids;
  const std::string& text = fields->at("ids");
  std::size_t start = 0;
  // The <= makes an empty last piece count, so "3," and an empty text are refused. For "5,8" start
  // goes 0, 2, 4 and the loop ends.
  while (start <= text.size() && ids.size() < kMaxIds) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + comma, id);
    if (error != std::errc() || end != text.data() + comma) {
      answer = Error("the confirmation's ids are not numbers");
      return false;
    }
    ids.push_back(id);
    start = comma + 1;
  }
  // Every id read has parsed by now, so a bad one leaves the book untouched.
  nlohmann::json removed = nlohmann::json::array();
  const auto it = waiting_.find(fields->at("user"));
  if (it != waiting_.end()) {
    auto& list = it->second;
    for (std::int64_t id : ids) {
      const auto found = std::find_if(list.begin(), list.end(), [id](const PendingGrant& g) { return g.id == id; });
      // Unknown or repeated ids are skipped, so confirming twice answers an empty array.
      if (found == list.end()) continue;
      list.erase(found);
      removed.push_back(id);
      changed_ = true;
    }
  }
  answer = removed.dump();
  return true;
}

}  // namespace riposte::game_server
