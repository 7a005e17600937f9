// A fast 64-bit hash of file contents: a built table names the list it was
// built from by it, and is checked by it. Not for security: it only has to
// tell an edited or damaged file from the one it stands for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

uint64_t ContentHash(const unsigned char* data, size_t size);
// The hash of a whole file's bytes, read without keeping them: EFileError or
// EDataErr naming the file when it cannot be read.
uint64_t FileContentHash(const std::string& path);

}  // namespace vorn
