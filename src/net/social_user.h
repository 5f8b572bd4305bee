#pragma once
// One user of a social network as four texts: id, picture address, first name, last name.
// Record text: "id|picture|First Last" (further '|' pieces are ignored); list text: records
// joined by '^'.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

class SocialUser {
 public:
  SocialUser() = default;  // all four texts null
  // Note the order: last name before first name.
  SocialUser(std::optional<std::string> id, std::optional<std::string> pictureUrl,
             std::optional<std::string> lastName, std::optional<std::string> firstName)
      : id_(std::move(id)),
        picture_url_(std::move(pictureUrl)),
        first_name_(std::move(firstName)),
        last_name_(std::move(lastName)) {}

  // Throws std::invalid_argument for a text of fewer than three '|' pieces. The name part is
  // split at spaces: the first piece is the first name, the second the last name (later pieces
  // dropped); without a space the last name is empty.
  static SocialUser Parse(std::string_view text);
  // One record per non-empty piece; a later record with the same id replaces the earlier one,
  // and a piece that is no record is skipped with a warning.
  static std::map<std::string, SocialUser> ParseList(std::string_view text);

  const std::optional<std::string>& id() const { return id_; }
  void set_id(std::optional<std::string> v) { id_ = std::move(v); }
  const std::optional<std::string>& pictureUrl() const { return picture_url_; }
  void set_pictureUrl(std::optional<std::string> v) { picture_url_ = std::move(v); }
  const std::optional<std::string>& firstName() const { return first_name_; }
  void set_firstName(std::optional<std::string> v) { first_name_ = std::move(v); }
  const std::optional<std::string>& lastName() const { return last_name_; }
  void set_lastName(std::optional<std::string> v) { last_name_ = std::move(v); }

  friend bool operator==(const SocialUser&, const SocialUser&) = default;

 private:
  std::optional<std::string> id_;
  std::optional<std::string> picture_url_;
  std::optional<std::string> first_name_;
  std::optional<std::string> last_name_;
};

}  // namespace riposte
