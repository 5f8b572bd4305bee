#pragma once
// Request bodies of the game's web services: named text fields and file attachments sent as a
// signed web form (fields sorted by name, then an MD5 signature over the fields and a shared
// secret), and the remote-table query built on top of it.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/json/json_node.h"
#include "platform/engine/text_format.h"

namespace engine {
class WWWForm;
}

namespace riposte {

// A file sent with a message. The path is read when the form is made.
struct JsonAttachment {
  JsonAttachment() = default;
  JsonAttachment(std::string path, std::string file_name, std::string content_type,
                 std::string note = {})
      : path(std::move(path)),
        file_name(std::move(file_name)),
        content_type(std::move(content_type)),
        note(std::move(note)) {}

  const std::string& Path() const { return path; }
  void SetPath(std::string value) { path = std::move(value); }

  std::string path;
  std::string file_name;
  std::string content_type;
  std::string note;  // carried along, never sent
};

class JsonMessage {
 public:
  // Field names and patterns the game's web services read.
  static constexpr std::string_view kIdField = "rid";
  static constexpr std::string_view kSignatureField = "sig";
  static constexpr std::string_view kFieldPattern = "{0}={1}";

  using Field = std::pair<std::string, std::string>;
  struct FilePart {
    std::string name;
    std::vector<uint8_t> bytes;  // empty when the file is missing
    std::string file_name;
    std::string content_type;
  };
  // What Serialize puts into the form: the sorted fields, the files, the signature.
  struct SignedForm {
    std::vector<Field> fields;
    std::vector<FilePart> files;
    std::string signature;
  };

  // The id field with a random number from 0 to 2147483646 (the engine's generator).
  JsonMessage();

  void Set(std::string_view name, std::string_view text) { SetText(name, std::string(text)); }
  void Set(std::string_view name, const std::string& text) { SetText(name, text); }
  // A null text is refused (std::invalid_argument).
  void Set(std::string_view name, const char* text);
  // An absent node is refused; a node gives its compact text.
  void Set(std::string_view name, const JsonNode::Ptr& node);
  // Numbers, booleans and anything with a ToString(): their invariant default text.
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view> &&
           std::is_constructible_v<engine::FormatArg, const T&>) void Set(std::string_view name,
                                                                          const T& value) {
    SetText(name, engine::FormatArg(value).ToString());
  }

  void AddFile(std::string name, JsonAttachment attachment);

  // Sorts the fields by name (the message keeps that order) and signs them; attachment files
  // are read now, a missing one giving an empty part and a warning.
  SignedForm Sign();
  // The signed web form: the text fields, the files, then the signature field.
  engine::WWWForm Serialize();
  // Each field as a string node, in the current order (a later field of a name wins).
  std::shared_ptr<JsonObject> ToJsonObject() const;
  // The fields through the field pattern, concatenated.
  std::string ToString() const;

  const std::vector<Field>& fields() const { return fields_; }
  const std::vector<std::pair<std::string, JsonAttachment>>& attachments() const {
    return attachments_;
  }

  // The shared secret; initially SecretSettings::request_secret. Never log it.
  static const std::string& Secret();
  static void SetSecret(std::string secret);

 private:
  void SetText(std::string_view name, std::string text);

  std::vector<Field> fields_;
  std::vector<std::pair<std::string, JsonAttachment>> attachments_;
};

// A condition of a table query, written as field, operator, value.
class QueryCondition {
 public:
  static constexpr std::string_view kEqual = "=";
  static constexpr std::string_view kLess = "<";
  static constexpr std::string_view kGreater = ">";

  QueryCondition(std::string first, std::string second, std::string third)
      : first_(std::move(first)), second_(std::move(second)), third_(std::move(third)) {}

  template <class T>
  static QueryCondition Equal(std::string field, const T& value) {
    return Compare(std::move(field), kEqual, value);
  }
  template <class T>
  static QueryCondition Less(std::string field, const T& value) {
    return Compare(std::move(field), kLess, value);
  }
  template <class T>
  static QueryCondition Greater(std::string field, const T& value) {
    return Compare(std::move(field), kGreater, value);
  }
  template <class T>
  static QueryCondition Compare(std::string field, std::string_view op, const T& value) {
    return QueryCondition(std::move(field), std::string(op), engine::FormatArg(value).ToString());
  }

  // Field name, operator, value.
  const std::string& First() const { return first_; }
  const std::string& Second() const { return second_; }
  const std::string& Third() const { return third_; }

 private:
  std::string first_, second_, third_;
};

class TableQuery {
 public:
  static constexpr std::string_view kSourceField = "table";
  static constexpr std::string_view kColumnsField = "columns";
  static constexpr std::string_view kConditionsField = "where";
  static constexpr std::string_view kSecondColumnsField = "order";
  static constexpr std::string_view kLimitField = "limit";
  static constexpr std::string_view kListOpen = "[";
  static constexpr std::string_view kListSeparator = ",";
  static constexpr std::string_view kListClose = "]";
  static constexpr std::string_view kColumnPattern = "\"{0}\"";
  // Filled with the condition's third, first and second texts: reads field, operator, value.
  static constexpr std::string_view kConditionPattern = "[\"{1}\",\"{2}\",\"{0}\"]";

  TableQuery(std::string source, std::vector<std::string> columns,
             std::optional<std::vector<QueryCondition>> conditions = std::nullopt,
             std::optional<std::vector<std::string>> second_columns = std::nullopt,
             std::optional<int32_t> limit = std::nullopt)
      : source_(std::move(source)),
        columns_(std::move(columns)),
        conditions_(std::move(conditions)),
        second_columns_(std::move(second_columns)),
        limit_(limit) {}

  const std::vector<std::string>& Columns() const { return columns_; }
  void SetColumns(std::vector<std::string> columns) { columns_ = std::move(columns); }
  const std::string& Source() const { return source_; }

  JsonMessage ToMessage() const;
  engine::WWWForm Serialize() const;

 private:
  std::string source_;
  std::vector<std::string> columns_;
  std::optional<std::vector<QueryCondition>> conditions_;
  std::optional<std::vector<std::string>> second_columns_;
  std::optional<int32_t> limit_;
};

// One cell of a reply row; never absent (an absent text is the empty text).
class QueryCell {
 public:
  explicit QueryCell(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  const std::string& ToString() const { return text_; }
  // ParseUtils.ParseFloat; a text that is no number throws.
  float GetFloat() const;
  // A decimal 32-bit integer; anything else throws.
  int32_t GetInt() const;

 private:
  std::string text_;
};

class QueryRow {
 public:
  // Column names compare lower-cased; a missing column throws std::out_of_range.
  const QueryCell& Get(std::string_view column) const;
  void Put(std::string lower_column, QueryCell cell);
  size_t size() const { return cells_.size(); }

 private:
  std::map<std::string, QueryCell, std::less<>> cells_;
};

class QueryTable {
 public:
  // Rows: a JSON array of arrays, the elements in the order of the query's columns. Throws
  // std::invalid_argument for absent rows, a row that is not an array, or two columns with
  // the same lower-cased name.
  QueryTable(const JsonNode::Ptr& rows, const TableQuery& query);

  const QueryRow& GetRow(int index) const;  // std::out_of_range outside the rows
  int Count() const { return static_cast<int>(rows_.size()); }
  bool IsEmpty() const { return rows_.empty(); }

 private:
  std::vector<QueryRow> rows_;
};

// The reply of a web service: its status (value) text and its error text, either absent.
struct ServiceReply {
  static constexpr std::string_view kStatusKey = "value";
  static constexpr std::string_view kErrorKey = "error";

  std::optional<std::string> status;
  std::optional<std::string> error;

  const std::optional<std::string>& value() const { return status; }
  // Strict JSON, as the engine's object mapping reads it; throws std::invalid_argument for a
  // text that is no JSON object.
  static ServiceReply Parse(std::string_view text);
};

// The names other parts of the game use.
using WebQuery = TableQuery;
using QueryResult = QueryTable;
using WebServiceReply = ServiceReply;

}  // namespace riposte
