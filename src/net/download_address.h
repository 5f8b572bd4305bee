#pragma once
// The address of one download: an absolute URI that also carries the names the download code
// gives the local file (name without extension, file name, extension), and the check that an
// address text is fit for a download.
#include <stdexcept>
#include <string>
#include <string_view>

namespace riposte {

// The address-format error: the text is not an absolute URI.
class UriFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class DownloadAddress {
 public:
  // Throws UriFormatError when the text is not a valid absolute address.
  explicit DownloadAddress(std::string text);

  // The text after the address's last '/', cut before its last '.'; query and fragment are not
  // removed first (".../f.zip?v=2.1" gives "f.zip?v=2").
  const std::string& Name() const { return name_; }
  // The last segment of the path.
  const std::string& FileName() const { return file_name_; }
  // From the file name's last '.', dot included; empty without one or when it ends the name.
  const std::string& Extension() const { return extension_; }

  const std::string& OriginalString() const { return text_; }
  const std::string& Scheme() const { return scheme_; }  // lower case
  // An http or https address: the only ones the downloaders fetch.
  bool IsWebAddress() const { return scheme_ == "http" || scheme_ == "https"; }
  const std::string& Host() const { return host_; }
  int Port() const { return port_; }  // -1 when neither given nor known for the scheme
  // Percent escapes kept, as in the address; the local path (decoded) for a file address.
  const std::string& AbsolutePath() const { return path_; }
  bool IsFile() const { return scheme_ == "file"; }

  // "DownloadAddress[<text>]".
  std::string ToString() const;

 private:
  std::string text_;
  std::string scheme_;
  std::string host_;
  int port_ = -1;
  std::string path_;
  std::string name_;
  std::string file_name_;
  std::string extension_;
};

// The name other parts of the game use for the same address.
using DownloadUrl = DownloadAddress;

class AddressCheck {
 public:
  // True when the address pattern matches exactly once in the text (two addresses in one text
  // are refused).
  static bool IsValid(std::string_view text);
};

// The name other parts of the game use for the same check.
struct UrlFormat {
  static bool IsValid(std::string_view text) { return AddressCheck::IsValid(text); }
};

}  // namespace riposte
