// Whole-file reading and crash-safe writing.
#pragma once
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

}  // namespace vorn
