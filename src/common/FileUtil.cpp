/*
 * Platform-independent helpers over std::filesystem, taking UTF-8 strings in through FsPath.
 * Failures come back as error codes, which are then dropped, turned into nothing, or thrown as
 * EFileError.
 */
#include "common/FileUtil.h"

#include "common/Errors.h"

namespace vorn {

std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
  // The generic form gives '/' as the separator on Windows too.
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

void RemoveTree(const std::string& path) noexcept {
  std::error_code ec;
  // The error code absorbs any failure, which keeps the function noexcept, so a missing folder
  // does nothing.
  std::filesystem::remove_all(FsPath(path), ec);
}

void CopyFolder(const std::string& from, const std::string& to) {
  // Without the last slash: on Windows a folder named "dir/" copies nothing.
  const auto folder = [](std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return FsPath(path);
  };
  std::error_code ec;
  std::filesystem::copy(folder(from), folder(to),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw EFileError("Cannot copy folder '" + from + "' to '" + to + "': " + ec.message());
}

std::optional<uint64_t> FileSize(const std::string& path) {
  std::error_code ec;
  // Any failure, such as a missing file, a folder or no permission, gives nothing rather than an
  // exception.
  const uintmax_t size = std::filesystem::file_size(FsPath(path), ec);
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
}

}  // namespace vorn
