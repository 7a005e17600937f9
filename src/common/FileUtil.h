// Whole-file reading and crash-safe writing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vorn {

bool FileExists(const std::string& path);
std::string ReadFileBytes(const std::string& path);  // EFileError naming the path
// Writes to a temporary file in the same folder, flushes it and renames it
// over path, so a crash never leaves half a file. EFileError on failure.
void WriteFileAtomic(const std::string& path, const std::string& bytes);
// Creates path with bytes only when no file of that name exists (checked and
// created in one step); false when one exists. EFileError on failure.
bool CreateFileExclusive(const std::string& path, const std::string& bytes);
// Appends bytes to an existing file (EFileError when it is missing).
void AppendFileBytes(const std::string& path, const std::string& bytes);
// Removes the file; false when there was none. EFileError on failure.
bool RemoveFile(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and any missing parents (mode 0700). EFileError on failure.
void ForceDirectories(const std::string& path);
// A new, empty folder in the system's temporary folder, its name starting
// with prefix; the path ends with '/'. EFileError on failure.
std::string CreateTempFolder(const std::string& prefix);
// Removes the folder with everything in it; nothing when it is missing.
void RemoveTree(const std::string& path) noexcept;
// Copies everything in folder from into folder to (made when missing),
// replacing files of the same names. EFileError on failure.
void CopyFolder(const std::string& from, const std::string& to);
// The file's size; nothing when it cannot be asked.
std::optional<uint64_t> FileSize(const std::string& path);

// Paths are UTF-8 in the program; these cross into std::filesystem without
// the system's narrow code page in between.
std::filesystem::path FsPath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace vorn
