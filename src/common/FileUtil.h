// Whole-file reading and crash-safe writing.
#pragma once
#include <string>

namespace vorn {

bool FileExists(const std::string& path);
std::string ReadFileBytes(const std::string& path);  // EFileError naming the path
// Writes to a temporary file in the same folder, flushes it and renames it
// over path, so a crash never leaves half a file. EFileError on failure.
void WriteFileAtomic(const std::string& path, const std::string& bytes);

}  // namespace vorn
