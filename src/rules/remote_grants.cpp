/*
 * Fetches pending grants from a web service, credits them through the host and confirms their ids.
 * Control runs from Request through the host's Query to OnGrants, then from Confirm through
 * Acknowledge to OnConfirmed, and one busy flag covers both exchanges. The id lists are not held
 * here: each step loads them from the host and saves them back. Newly applied ids are saved before
 * they are confirmed, and a grant that failed leaves no id behind, so it is tried afresh when it
 * comes again.
 */
#include "rules/remote_grants.h"

#include <algorithm>
#include <exception>

#include "foundation/json/json.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

std::unique_ptr<RemoteGrants>& RemoteGrantsSlot() {
  static std::unique_ptr<RemoteGrants> slot;
  return slot;
}

// Grant names of the service's currencies and the local currency each one adds to.
struct CurrencyName {
  const char* grant;
  const char* local;
};
constexpr CurrencyName kCurrencies[] = {
    {"tickets", "ticket"}, {"keys", "key"}, {"tokens", "token"}, {"shards", "shard"}};

// The answer keys of a grant.
constexpr const char* kIdKey = "id";
constexpr const char* kNameKey = "name";
constexpr const char* kTargetKey = "target";
constexpr const char* kAmountKey = "amount";
// Request keys.
constexpr const char* kKindKey = "kind";
constexpr const char* kKindValue = "grants";
constexpr const char* kUserKey = "user";
constexpr const char* kIdsKey = "ids";

// Makes a JSON string literal. Quotes and backslashes get a backslash, control characters become a
// four-digit escape (a line feed, 0x0a, ends in 000a), and other bytes pass through unchanged.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Without the unsigned value, bytes from 0x80 up could be negative, pass the control character
    // test and index outside the hex digits.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The ids 3 and 14 give "3,14"; an empty list gives an empty text. Storage and the confirmation
// request both use this form.
std::string JoinIds(const std::vector<int64_t>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ',';
    text += engine::FormatInt(ids[i]);
  }
  return text;
}

// An integer node's value; false for anything that is not a whole number.
bool WholeNumber(const JsonNode::Ptr& node, int64_t& value) {
  if (!node) return false;
  const std::string text = node->Value();
  return engine::TryParseInt64(text, engine::NumberStyles::Integer, value);
}

// Shared gate for both kinds of answer; null means the whole answer is refused. The byte limit is
// checked before parsing and the entry limit before a caller walks the array, and exactly maxItems
// entries still pass.
JsonNode::Ptr ParseArray(std::string_view text, std::size_t maxItems) {
  if (text.size() > RemoteGrants::kMaxAnswerBytes) {
    Log::ErrorFormat("A grants answer of {0} bytes is too long; it is ignored", text.size());
    return nullptr;
  }
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const std::exception& e) {
    Log::ErrorFormat("A grants answer is not JSON: {0}", e.what());
    return nullptr;
  }
  if (!root || !root->IsArray()) {
    Log::Error("A grants answer is not an array; nothing is applied");
    return nullptr;
  }
  if (static_cast<std::size_t>(root->Count()) > maxItems) {
    Log::ErrorFormat("A grants answer lists more than {0} entries; it is ignored", maxItems);
    return nullptr;
  }
  return root;
}

}  // namespace

// Created on first use. After ResetForTests the next call builds a new object with the default
// host and settings, and references taken earlier are no longer valid.
RemoteGrants& RemoteGrants::Instance() {
  auto& slot = RemoteGrantsSlot();
  if (!slot) slot = std::make_unique<RemoteGrants>();
  return *slot;
}

void RemoteGrants::ResetForTests() {
  RemoteGrantsSlot().reset();
}

void RemoteGrants::SetHost(std::shared_ptr<RemoteGrantsHost> host) {
  // A null host becomes the default one, so host_ can be used everywhere without a null check.
  host_ = host ? std::move(host) : std::make_shared<RemoteGrantsHost>();
  // The answer to a running request will be ignored under the new session and could no longer
  // clear the flag, so it is cleared here; otherwise Request and Confirm would stay blocked.
  busy_ = false;
  ++session_;
}

bool RemoteGrants::IsUsableAddress(std::string_view address) {
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) {
      const char next = address[scheme.size()];
      return next != '/' && next != ':' && address.find_first_of(" \t\r\n") == std::string_view::npos;
    }
  }
  return false;
}

// Only a refused array gives false. An array whose elements were all skipped gives true with an
// empty list, and the caller goes on as with no new grants.
bool RemoteGrants::ParseGrants(std::string_view text, std::vector<RemoteGrant>& grants) {
  grants.clear();
  const JsonNode::Ptr root = ParseArray(text, kMaxGrants);
  if (!root) return false;
  for (const JsonNode::Ptr& element : root->Children()) {
    if (!element || element->Kind() != JsonNodeKind::Object) {
      Log::Error("A grant that is not an object is skipped");
      continue;
    }
    RemoteGrant grant;
    // The id is what marks a grant as applied and confirms it, so an element without one cannot be
    // handled once only.
    if (!WholeNumber(element->Get(kIdKey), grant.id)) {
      Log::Error("A grant without a numeric id is skipped");
      continue;
    }
    if (const auto name = element->Get(kNameKey)) grant.name = name->Value();
    if (const auto target = element->Get(kTargetKey)) grant.target = target->Value();
    // A missing or broken amount is 0, which is never applied.
    if (!WholeNumber(element->Get(kAmountKey), grant.amount)) grant.amount = 0;
    grants.push_back(std::move(grant));
  }
  return true;
}

bool RemoteGrants::ParseIds(std::string_view text, std::vector<int64_t>& ids) {
  ids.clear();
  const JsonNode::Ptr root = ParseArray(text, kMaxKeptIds);
  if (!root) return false;
  for (const JsonNode::Ptr& element : root->Children()) {
    int64_t id = 0;
    if (WholeNumber(element, id)) ids.push_back(id);
  }
  return true;
}

bool RemoteGrants::Request() {
  if (busy_) {
    Log::Info("A grants request is still running");
    return false;
  }
  if (!IsUsableAddress(settings_.baseAddress)) {
    Log::Error("The grants service has no http(s) address; nothing is asked");
    return false;
  }
  const std::string body = std::string("{") + Quoted(kKindKey) + ":" + Quoted(kKindValue) + "," + Quoted(kUserKey) +
                           ":" + Quoted(host_->UserId()) + "}";
  // Set before the call because the host may answer inside it, as the default Post does; set
  // afterwards, the flag would stay on with no answer left to clear it.
  busy_ = true;
  const uint64_t session = session_;
  std::weak_ptr<int> alive = alive_;
  host_->Query(settings_.baseAddress + kQueryPath, body, [this, alive, session](bool ok, const std::string& text) {
    // The alive check has to come first: session_ belongs to this object and may be read only
    // while it exists.
    if (alive.expired() || session != session_) return;
    // Cleared before OnGrants, which ends in Confirm; Confirm does nothing while the flag is set.
    busy_ = false;
    OnGrants(ok, text);
  });
  return true;
}

void RemoteGrants::OnGrants(bool ok, const std::string& text) {
  if (!host_->HasProfile()) {
    Log::Error("Grants arrived without a current profile; they wait for the next request");
    return;
  }
  if (!ok) return;
  std::vector<RemoteGrant> grants;
  if (!ParseGrants(text, grants)) return;
  // Works on a copy of the stored lists; nothing changes in the store until SaveKeptIds below.
  KeptGrantIds kept = host_->LoadKeptIds();
  const auto holds = [](const std::vector<int64_t>& ids, int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  const auto keep = [&](int64_t id) {
    kept.applied.push_back(id);
    kept.unconfirmed.push_back(id);
  };
  bool changed = false;
  std::vector<RemoteGrant> total;
  for (const RemoteGrant& grant : grants) {
    // Both lists are searched because the applied list is trimmed: an old id may be gone from it
    // and still wait among the unconfirmed.
    if (holds(kept.applied, grant.id) || holds(kept.unconfirmed, grant.id)) {
      // Applied before; the service asks again because it never heard the confirmation.
      if (!holds(kept.unconfirmed, grant.id) && kept.unconfirmed.size() < kMaxKeptIds) {
        kept.unconfirmed.push_back(grant.id);
        changed = true;
      }
      continue;
    }
    // Checked before anything is credited, since a credited grant whose id could not be kept would
    // be credited again the next time it came.
    if (kept.unconfirmed.size() >= kMaxKeptIds) {
      // Not kept means not applied: it comes again once the kept ones are confirmed.
      Log::Error("Too many unconfirmed grants; the rest waits");
      break;
    }
    if (grant.amount <= 0 || grant.amount > settings_.maxAmount) {
      Log::ErrorFormat("Grant {0} of {1} {2} is outside 1..{3} and is not applied", grant.id, grant.amount,
                       grant.name, settings_.maxAmount);
      // The id is kept although nothing was credited, so that it gets confirmed and is not judged
      // again. A missing amount, read as 0, ends here as well.
      keep(grant.id);
      changed = true;
      continue;
    }
    if (grant.target == kTotalTarget && grant.name == kBonusGemsName) {
      // Set aside for ShowTotal, which credits them in one addition with one message. Their ids
      // are kept only after that succeeds.
      total.push_back(grant);
      continue;
    }
    if (!ApplyGrant(grant)) {
      // Left with the service: it comes again and may apply then.
      Log::ErrorFormat("Grant {0} of {1} {2} could not be applied; it stays pending", grant.id, grant.amount,
                       grant.name);
      continue;
    }
    keep(grant.id);
    changed = true;
  }
  // An empty list also counts as success; it keeps no id and leaves the changed flag as it was.
  if (ShowTotal(total)) {
    for (const RemoteGrant& grant : total) keep(grant.id);
    changed = changed || !total.empty();
  } else {
    for (const RemoteGrant& grant : total) {
      Log::ErrorFormat("Grant {0} of {1} {2} could not be applied; it stays pending", grant.id, grant.amount,
                       grant.name);
    }
  }
  // New ids are added at the end, so the oldest go first: with 2003 applied ids the first three
  // are dropped.
  if (kept.applied.size() > kMaxAppliedIds) {
    kept.applied.erase(kept.applied.begin(),
                       kept.applied.begin() + static_cast<std::ptrdiff_t>(kept.applied.size() - kMaxAppliedIds));
  }
  if (changed && !host_->SaveKeptIds(kept)) {
    // Unsaved, a confirmation could lose what was credited: the service keeps it for now.
    Log::Error("The applied grants could not be saved; nothing is confirmed");
    return;
  }
  // Runs even when this answer brought nothing new, so ids left over from an earlier failed
  // confirmation are sent again.
  Confirm();
}

// "5,7;7" gives applied 5 and 7 with 7 unconfirmed. "5,7" without a semicolon puts both ids in
// both lists.
KeptGrantIds RemoteGrants::ParseKeptIds(std::string_view text) {
  KeptGrantIds ids;
  const auto readList = [](std::string_view list, std::vector<int64_t>& out, std::size_t bound) {
    std::size_t start = 0;
    while (start < list.size() && out.size() < bound) {
      // The last entry has no comma after it; find then gives npos, and the minimum turns that
      // into the end of the list.
      const std::size_t comma = std::min(list.find(',', start), list.size());
      int64_t id = 0;
      if (engine::TryParseInt64(list.substr(start, comma - start), engine::NumberStyles::Integer, id)) out.push_back(id);
      start = comma + 1;
    }
  };
  const std::size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos) {
    readList(text, ids.unconfirmed, kMaxKeptIds);
    ids.applied = ids.unconfirmed;
    if (ids.applied.size() > kMaxAppliedIds) ids.applied.resize(kMaxAppliedIds);
    return ids;
  }
  readList(text.substr(0, semicolon), ids.applied, kMaxAppliedIds);
  readList(text.substr(semicolon + 1), ids.unconfirmed, kMaxKeptIds);
  return ids;
}

std::string RemoteGrants::FormatKeptIds(const KeptGrantIds& ids) {
  return JoinIds(ids.applied) + ";" + JoinIds(ids.unconfirmed);
}

// The target is tested first, so "player" takes only gems and coins, and even bonusGems is refused
// there. For the named currencies the target plays no part: "tickets" adds to "ticket" under any
// target but "player". The hub is refreshed whether or not the grant was applied.
bool RemoteGrants::ApplyGrant(const RemoteGrant& grant) {
  bool applied = false;
  if (grant.target == kPlayerTarget) {
    if (grant.name.empty()) {
      Log::ErrorFormat("Grant {0} has no name", grant.id);
    } else if (grant.name == kGemsName) {
      applied = host_->AddGems(grant.amount, kReasonSingleGrant);
      if (applied) host_->ShowMessage("Gems received", "You received " + engine::FormatInt(grant.amount) + " gems.");
    } else if (grant.name == kCoinsName) {
      applied = host_->AddCoins(grant.amount);
      if (applied) host_->ShowMessage("Coins received", "You received " + engine::FormatInt(grant.amount) + " coins.");
    } else {
      Log::ErrorFormat("Grant {0} names {1}, which nothing takes", grant.id, grant.name);
    }
  } else if (grant.name == kBonusGemsName) {
    // Grants to the total are credited together by ShowTotal.
    if (grant.target != kTotalTarget) applied = host_->AddGems(grant.amount, kReasonSingleGrant);
  } else {
    const CurrencyName* currency = nullptr;
    for (const CurrencyName& c : kCurrencies) {
      if (grant.name == c.grant) currency = &c;
    }
    if (currency) {
      applied = host_->AddNamedCurrency(currency->local, grant.amount);
    } else {
      Log::ErrorFormat("Grant {0} names {1}, which nothing takes", grant.id, grant.name);
    }
  }
  host_->RefreshHub();
  return applied;
}

// All or nothing: the grants are summed first, and an overflow or a refused addition returns false
// before any balance, granted total or message has changed. Amounts of 50 and 70 become one
// addition of 120 and one message.
bool RemoteGrants::ShowTotal(const std::vector<RemoteGrant>& fresh) {
  int64_t sum = 0;
  for (const RemoteGrant& grant : fresh) {
    if (grant.target != kTotalTarget) continue;
    // Each amount is capped, but many of them could still add up past the range.
    if (__builtin_add_overflow(sum, grant.amount, &sum)) {
      Log::Error("The granted total leaves the range; it is not applied");
      return false;
    }
  }
  if (sum <= 0) return true;
  if (!host_->AddGems(sum, kReasonGrantTotal)) return false;
  host_->AddGrantedGems(sum);
  host_->RefreshHub();
  host_->ShowMessage("Gems received", "You received " + engine::FormatInt(sum) + " gems.");
  return true;
}

bool RemoteGrants::Confirm() {
  if (busy_) return false;
  // Read back from the host, so only ids that were really stored are sent, including those of
  // earlier answers.
  const std::vector<int64_t> kept = host_->LoadKeptIds().unconfirmed;
  if (kept.empty() || !IsUsableAddress(settings_.baseAddress)) return false;
  const std::string ids = JoinIds(kept);
  const std::string body = std::string("{") + Quoted(kIdsKey) + ":" + Quoted(ids) + "," + Quoted(kKindKey) +
                           ":" + Quoted(kKindValue) + "," + Quoted(kUserKey) + ":" + Quoted(host_->UserId()) + "}";
  // Same order as in Request: the flag goes up before a host that may answer at once.
  busy_ = true;
  const uint64_t session = session_;
  std::weak_ptr<int> alive = alive_;
  host_->Acknowledge(settings_.baseAddress + kConfirmPath, body, ids,
                     [this, alive, session](bool ok, const std::string& text) {
    if (alive.expired() || session != session_) return;
    busy_ = false;
    OnConfirmed(ok, text);
  });
  return true;
}

// Removes only the ids the service names, so a partial answer leaves the others for the next
// Confirm. After a failed or unreadable answer the stored lists stay as they are.
void RemoteGrants::OnConfirmed(bool ok, const std::string& text) {
  if (!ok) return;
  std::vector<int64_t> confirmed;
  if (!ParseIds(text, confirmed)) return;
  // Confirmed ids stay applied: the service may still send them again.
  KeptGrantIds kept = host_->LoadKeptIds();
  const size_t before = kept.unconfirmed.size();
  kept.unconfirmed.erase(std::remove_if(kept.unconfirmed.begin(), kept.unconfirmed.end(),
                                        [&](int64_t id) {
                                          return std::find(confirmed.begin(), confirmed.end(), id) != confirmed.end();
                                        }),
                         kept.unconfirmed.end());
  // Skips the write when nothing was removed. If the save fails, the ids remain unconfirmed in the
  // store and are simply sent again.
  if (kept.unconfirmed.size() != before) host_->SaveKeptIds(kept);
}

}  // namespace riposte
