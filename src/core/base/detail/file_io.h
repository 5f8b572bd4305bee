#pragma once
// The few whole-file operations the path and storage layers need, in one place so that they
// move to the device layer's FileUtils in one step. Paths are UTF-8 texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte::detail {

// A regular file exists at the path (false for folders and empty paths; never throws).
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Whole-file reads; a missing or unreadable file throws std::filesystem::filesystem_error.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// UTF-8 text; a leading UTF-8 byte-order mark is dropped, as the runtime's text reader does.
std::string ReadFileText(const std::string& path);
// Whole-file writes (the file is replaced); failures throw filesystem_error.
void WriteFileBytes(const std::string& path, std::string_view bytes);
// The same after creating the folder of the path when it is missing.
void WriteFileCreatingFolder(const std::string& path, std::string_view bytes);
// Deletes the file when it exists; failures are logged, never thrown. True when it was removed.
bool DeleteFile(const std::string& path);
// Copies, creating the target folder; failures throw filesystem_error.
void CopyFile(const std::string& from, const std::string& to, bool overwrite);
// Creates the folder and its parents; failures are logged. True when it exists afterwards.
bool EnsureDirectory(const std::string& path);
// Removes the folder with everything below it; failures are logged.
void DeleteDirectoryTree(const std::string& path);

}  // namespace riposte::detail
