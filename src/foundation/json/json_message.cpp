#include "foundation/json/json_message.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "foundation/crypto/digest.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/log.h"
#include "foundation/secret_settings.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"
#include "platform/engine/random.h"
#include "platform/engine/unicode.h"
#include "platform/web/www.h"

namespace riposte {
namespace {

std::string& SecretSlot() {
  static std::string secret = SecretSettings::Current().request_secret;
  return secret;
}

std::optional<std::vector<uint8_t>> ReadFileIfExists(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(std::string_view pattern, std::string_view text) {
  return engine::Format(pattern, JsonNode::Escape(text));
}

template <class Items, class Render>
std::string RenderList(const Items& items, Render render) {
  std::string out(TableQuery::kListOpen);
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += TableQuery::kListSeparator;
    first = false;
    out += render(item);
  }
  out += TableQuery::kListClose;
  return out;
}

std::string RenderColumns(const std::vector<std::string>& columns) {
  return RenderList(columns,
                    [](const std::string& c) { return Quoted(TableQuery::kColumnPattern, c); });
}

}  // namespace

// ---- message ----

JsonMessage::JsonMessage() {
  Set(kIdField, engine::Random::Range(0, 2147483647));
}

void JsonMessage::SetText(std::string_view name, std::string text) {
  fields_.emplace_back(std::string(name), std::move(text));
}

void JsonMessage::Set(std::string_view name, const char* text) {
  if (!text) throw std::invalid_argument("value");
  SetText(name, text);
}

void JsonMessage::Set(std::string_view name, const JsonNode::Ptr& node) {
  if (!node) throw std::invalid_argument("value");
  SetText(name, node->ToString());
}

void JsonMessage::AddFile(std::string name, JsonAttachment attachment) {
  attachments_.emplace_back(std::move(name), std::move(attachment));
}

JsonMessage::SignedForm JsonMessage::Sign() {
  std::stable_sort(fields_.begin(), fields_.end(),
                   [](const Field& a, const Field& b) { return a.first < b.first; });
  SignedForm form;
  std::string signed_text;
  for (const Field& field : fields_) {
    signed_text += engine::Format(kFieldPattern, field.first, field.second);
    form.fields.push_back(field);
  }
  for (const auto& [name, attachment] : attachments_) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileIfExists(attachment.path);
    if (!bytes) {
      Log::Warning("JsonMessage: attachment file not found, sending it empty: " + attachment.path);
    }
    form.files.push_back({name, bytes ? std::move(*bytes) : std::vector<uint8_t>{},
                          attachment.file_name, attachment.content_type});
  }
  signed_text += Secret();
  form.signature = Digest::Md5HexLower(signed_text);
  std::fill(signed_text.begin(), signed_text.end(), '\0');
  return form;
}

engine::WWWForm JsonMessage::Serialize() {
  SignedForm signed_form = Sign();
  engine::WWWForm form;
  for (auto& [name, text] : signed_form.fields) form.AddField(name, text);
  for (auto& file : signed_form.files) {
    form.AddBinaryData(file.name, std::move(file.bytes), file.file_name, file.content_type);
  }
  form.AddField(std::string(kSignatureField), signed_form.signature);
  return form;
}

std::shared_ptr<JsonObject> JsonMessage::ToJsonObject() const {
  auto object = JsonObject::New();
  for (const auto& [name, text] : fields_) object->Set(name, JsonNode::FromString(text));
  return object;
}

std::string JsonMessage::ToString() const {
  std::string out;
  for (const auto& [name, text] : fields_) out += engine::Format(kFieldPattern, name, text);
  return out;
}

const std::string& JsonMessage::Secret() {
  return SecretSlot();
}
void JsonMessage::SetSecret(std::string secret) {
  SecretSlot() = std::move(secret);
}

// ---- query ----

JsonMessage TableQuery::ToMessage() const {
  JsonMessage message;
  message.Set(kSourceField, source_);
  message.Set(kColumnsField, RenderColumns(columns_));
  if (conditions_) {
    message.Set(kConditionsField, RenderList(*conditions_, [](const QueryCondition& c) {
                  return engine::Format(kConditionPattern, JsonNode::Escape(c.Third()),
                                        JsonNode::Escape(c.First()), JsonNode::Escape(c.Second()));
                }));
  }
  if (second_columns_) message.Set(kSecondColumnsField, RenderColumns(*second_columns_));
  if (limit_) message.Set(kLimitField, *limit_);
  return message;
}

engine::WWWForm TableQuery::Serialize() const {
  return ToMessage().Serialize();
}

float QueryCell::GetFloat() const {
  return ParseUtils::ParseFloat(text_);
}

int32_t QueryCell::GetInt() const {
  return engine::ParseInt32(text_);
}

const QueryCell& QueryRow::Get(std::string_view column) const {
  const std::string lower = StringUtils::ToLowerText(column);
  auto it = cells_.find(lower);
  if (it == cells_.end()) {
    if (DiagnosticSwitches::DeveloperLog()) {
      engine::Debug::LogWarning("Query row has no column '" + lower + "'");
    }
    throw std::out_of_range("The given key '" + lower + "' was not present in the row.");
  }
  return it->second;
}

void QueryRow::Put(std::string lower_column, QueryCell cell) {
  cells_.insert_or_assign(std::move(lower_column), std::move(cell));
}

QueryTable::QueryTable(const JsonNode::Ptr& rows, const TableQuery& query) {
  if (!rows) throw std::invalid_argument("rows");
  std::vector<std::string> columns;
  std::set<std::string, std::less<>> seen;
  for (const std::string& column : query.Columns()) {
    std::string lower = StringUtils::ToLowerText(column);
    if (!seen.insert(lower).second) {
      throw std::invalid_argument("two columns are named '" + lower + "'");
    }
    columns.push_back(std::move(lower));
  }
  for (const JsonNode::Ptr& row_node : rows->Children()) {
    if (!row_node || !row_node->IsArray()) throw std::invalid_argument("a row is not an array");
    QueryRow row;
    for (size_t j = 0; j < columns.size(); ++j) {
      std::optional<std::string> text =
          JsonNode::ToStringValue(row_node->GetAt(static_cast<int>(j)));
      row.Put(columns[j], QueryCell(text ? std::move(*text) : std::string()));
    }
    rows_.push_back(std::move(row));
  }
}

const QueryRow& QueryTable::GetRow(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("row index");
  return rows_[index];
}

ServiceReply ServiceReply::Parse(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    throw std::invalid_argument("JSON parse error: the reply is not a JSON object.");
  }
  auto read = [&](std::string_view key) -> std::optional<std::string> {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // A number in a text member reads as its invariant text; other kinds map to nothing.
    if (it->is_number_unsigned()) return engine::FormatNumber(it->get<uint64_t>(), "D");
    if (it->is_number_integer()) return engine::FormatInt(it->get<int64_t>());
    if (it->is_number_float()) return engine::FormatDouble(it->get<double>());
    return std::nullopt;
  };
  ServiceReply reply;
  reply.status = read(kStatusKey);
  reply.error = read(kErrorKey);
  return reply;
}

}  // namespace riposte
