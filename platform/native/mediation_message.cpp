/*
 * Converts mediation messages between JSON text and typed values: Parse decodes and validates an
 * event, Write encodes one, and the other builders encode the game's calls. Parse checks size,
 * nesting, syntax and then the fields the event name calls for, stopping at the first failure. The
 * Read helpers return false and leave a reason in `error`, which may be null. Nothing is kept
 * between calls.
 */
#include "platform/native/mediation_message.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace native {

namespace {

using Json = nlohmann::json;
using M = MediationMessage;

// Enforced on reading only; Write and Request encode any int they are given.
constexpr int kMaxFormat = 255;

// Returns false so that a reader can report and leave in one `return Fail(...)`.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// The deepest nesting of the text, strings skipped; stops counting past the limit.
bool WithinDepth(std::string_view text, int limit) {
  // The text is not yet known to be JSON, so unmatched closers can take the depth below zero; the
  // parser rejects such text later.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escape covers one character: in "a\"{" the brace is still inside the string, while
      // after two backslashes a quote closes it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // The depth is raised before the comparison, so exactly `limit` open levels pass: with a
      // limit of 2, "[[" is accepted and "[[[" is not.
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

bool ReadFormat(const Json& j, int& out, std::string* error) {
  const auto it = j.find(M::kFormat);
  if (it == j.end() || !it->is_number()) return Fail(error, "no ad format");
  const double v = it->get<double>();
  // Checked while still a double, because converting an out-of-range double to int is undefined.
  // 2.0 is accepted as 2; 1.5, -1 and 256 are refused.
  if (!std::isfinite(v) || v < 0 || v > kMaxFormat || v != std::floor(v)) return Fail(error, "the ad format is out of range");
  out = static_cast<int>(v);
  return true;
}

// A text member; absent reads as empty when `optional`.
bool ReadText(const Json& j, const char* key, bool optional, std::string& out, std::string* error) {
  const auto it = j.find(key);
  // JSON null counts as absent. An absent optional text leaves `out` untouched, so it reads as
  // empty only because the callers pass fresh strings.
  if (it == j.end() || it->is_null()) return optional || Fail(error, "a text is missing");
  if (!it->is_string()) return Fail(error, "a text is not a string");
  // Taken by reference so that an overlong text is refused before it is copied. The limit counts
  // UTF-8 bytes, not characters.
  const auto& text = it->get_ref<const std::string&>();
  if (text.size() > M::kMaxTextBytes) return Fail(error, "a text is too long");
  out = text;
  return true;
}

bool ReadAd(const Json& j, MediationAd& ad, std::string* error) {
  const auto it = j.find(M::kAd);
  if (it == j.end() || !it->is_object()) return Fail(error, "no ad");
  // The format is required and the id is not. If the id is refused, `ad` already holds the format;
  // Parse then drops the whole event.
  return ReadFormat(*it, ad.format, error) && ReadText(*it, M::kId, true, ad.id, error);
}

bool ReadResult(const Json& j, MediationResult& result, std::string* error) {
  const auto it = j.find(M::kResult);
  if (it == j.end() || !it->is_object()) return Fail(error, "no ad result");
  std::string status;
  // The status goes into a local text first because it still has to be mapped. The message may be
  // absent, the status may not.
  if (!ReadFormat(*it, result.format, error) || !ReadText(*it, M::kStatus, false, status, error) ||
      !ReadText(*it, M::kMessage, true, result.message, error)) {
    return false;
  }
  const auto named = M::StatusNamed(status);
  // An unknown status refuses the message instead of falling back to "closed" as StatusName does.
  if (!named) return Fail(error, "an unknown ad status");
  result.status = *named;
  return true;
}

// By default dump throws on invalid UTF-8; the replace handler puts U+FFFD in its place. An indent
// of -1 keeps the message on one line.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

const char* MediationMessage::StatusName(MediationStatus status) {
  switch (status) {
    case MediationStatus::Completed: return "completed";
    case MediationStatus::Closed: return "closed";
    case MediationStatus::Error: return "error";
  }
  return "closed";
}

std::optional<MediationStatus> MediationMessage::StatusNamed(std::string_view name) {
  // Comparing with StatusName keeps one spelling for both directions. A new status must be added
  // to this list as well, or it could be written but not read back.
  for (const auto status : {MediationStatus::Completed, MediationStatus::Closed, MediationStatus::Error}) {
    if (name == StatusName(status)) return status;
  }
  return std::nullopt;
}

std::optional<MediationEvent> MediationMessage::Parse(std::string_view text, std::string* error) {
  // The cheapest test comes first, so an oversized text is neither scanned nor parsed.
  if (text.size() > kMaxBytes) {
    Fail(error, "the message is too large");
    return std::nullopt;
  }
  // Has to precede Json::parse, so that the parser never builds a value nested beyond the limit.
  if (!WithinDepth(text, kMaxDepth)) {
    Fail(error, "the message is nested too deep");
    return std::nullopt;
  }
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Fail(error, "the message is not a JSON object");
    return std::nullopt;
  }
  std::string name;
  if (!ReadText(j, kEvent, false, name, error)) return std::nullopt;
  MediationEvent event;
  bool ok = false;
  // Each branch sets the kind and fills its own payload; the other members keep their defaults,
  // and extra JSON members are ignored.
  if (name == kAdAvailable) {
    event.kind = MediationEvent::Kind::AdAvailable;
    ok = ReadAd(j, event.ad, error);
  } else if (name == kAdNotAvailable) {
    event.kind = MediationEvent::Kind::AdNotAvailable;
    ok = ReadFormat(j, event.format, error);
  } else if (name == kRequestFailed) {
    event.kind = MediationEvent::Kind::RequestFailed;
    ok = ReadText(j, kError, true, event.text, error);
  } else if (name == kAdStarted) {
    event.kind = MediationEvent::Kind::AdStarted;
    ok = ReadAd(j, event.ad, error);
  } else if (name == kAdFinished) {
    event.kind = MediationEvent::Kind::AdFinished;
    ok = ReadResult(j, event.result, error);
  } else if (name == kErrorText) {
    event.kind = MediationEvent::Kind::ErrorText;
    ok = ReadText(j, kText, false, event.text, error);
  } else {
    Fail(error, "an unknown event");
  }
  // `ok` is also still false after an unknown event name.
  if (!ok) return std::nullopt;
  return event;
}

std::string MediationMessage::Write(const MediationEvent& event) {
  Json j = Json::object();
  // A braced list of pairs that each start with a string becomes a JSON object. ReadAd expects
  // this nested shape.
  const auto ad = [&j](const MediationAd& a) { j[kAd] = Json{{kFormat, a.format}, {kId, a.id}}; };
  switch (event.kind) {
    case MediationEvent::Kind::AdAvailable:
      j[kEvent] = kAdAvailable;
      ad(event.ad);
      break;
    case MediationEvent::Kind::AdNotAvailable:
      j[kEvent] = kAdNotAvailable;
      // The format sits at the top level here, not inside an ad object, which is where Parse looks
      // for it.
      j[kFormat] = event.format;
      break;
    case MediationEvent::Kind::RequestFailed:
      j[kEvent] = kRequestFailed;
      j[kError] = event.text;
      break;
    case MediationEvent::Kind::AdStarted:
      j[kEvent] = kAdStarted;
      ad(event.ad);
      break;
    case MediationEvent::Kind::AdFinished:
      j[kEvent] = kAdFinished;
      // The status travels by name, not by enum value, so StatusNamed can read it back.
      j[kResult] = Json{{kFormat, event.result.format},
                        {kStatus, StatusName(event.result.status)},
                        {kMessage, event.result.message}};
      break;
    case MediationEvent::Kind::ErrorText:
      j[kEvent] = kErrorText;
      j[kText] = event.text;
      break;
  }
  return Dump(j);
}

std::string MediationMessage::Start(std::string_view appId, std::string_view userId, std::string_view token) {
  return Dump(Json{{kCall, kStart}, {kAppId, Text(appId)}, {kUserId, Text(userId)}, {kToken, Text(token)}});
}

std::string MediationMessage::Setting(std::string_view name, bool on) {
  return Dump(Json{{kCall, kSetting}, {kName, Text(name)}, {kValue, on}});
}

std::string MediationMessage::Request(int format) { return Dump(Json{{kCall, kRequest}, {kFormat, format}}); }

std::string MediationMessage::Show(const MediationAd& ad) {
  // Format and id lie flat beside the call name, unlike in the events, where they are nested under
  // kAd.
  return Dump(Json{{kCall, kShow}, {kFormat, ad.format}, {kId, ad.id}});
}

std::string MediationMessage::UserData(std::string_view key, bool value) {
  return Dump(Json{{kCall, kUserData}, {kKey, Text(key)}, {kValue, value}});
}

}  // namespace native
