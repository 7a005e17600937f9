/*
 * Windows versions of the file helpers, working on wide paths converted from UTF-8 and reporting
 * failures as EFileError with the system's text. Writes go through WriteTemp, which fills and
 * flushes a uniquely named file beside the target. WriteFileAtomic then swaps that file in with
 * ReplaceFileW or MoveFileExW, and CreateFileExclusive moves it in only when no file of that name
 * exists. THandle closes handles on every way out, and ForceDirectories skips the drive or share
 * prefix that RootLength finds before making each missing folder in turn.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/WinText.h"

namespace vorn {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, DWORD err) {
  throw EFileError(what + " '" + path + "': " + WinErrorText(err));
}

// Closes the handle on every path out of a function.
class THandle {
public:
  explicit THandle(HANDLE h) : fHandle(h) {}
  ~THandle() { if (valid()) CloseHandle(fHandle); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  HANDLE get() const { return fHandle; }
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, and nullptr is also counted as no handle.
  bool valid() const { return fHandle != INVALID_HANDLE_VALUE && fHandle != nullptr; }
  // The handle is marked gone even when CloseHandle fails, so the destructor never closes it a
  // second time.
  bool close() {
    const bool ok = CloseHandle(fHandle);
    fHandle = INVALID_HANDLE_VALUE;
    return ok;
  }
private:
  HANDLE fHandle;
};

DWORD Attributes(const std::string& path) { return GetFileAttributesW(WideFromUtf8(path).c_str()); }

void WriteAll(HANDLE file, const std::string& bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD count, so data goes in pieces of at most 1 GiB, and a short write
    // just loops for the rest.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) Fail("Cannot write file", path, GetLastError());
    done += written;
  }
}

// A name beside target that no other writer of this process or another uses.
std::string TempNameBeside(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  // The process id keeps processes apart and the atomic counter keeps writers apart within one
  // process, giving names such as "a.txt.tmp-4120-0" and then "a.txt.tmp-4120-1".
  return target + ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

// A temporary file beside target, filled with bytes and flushed to disk.
std::string WriteTemp(const std::string& target, const std::string& bytes) {
  std::string tmp;
  HANDLE h = INVALID_HANDLE_VALUE;
  // CREATE_NEW fails on an existing name, so a leftover file just moves on to the next counter
  // value, for up to 100 tries, while any other error ends the loop at once.
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    tmp = TempNameBeside(target);
    h = CreateFileW(WideFromUtf8(tmp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      Fail("Cannot create a temporary file for", target, GetLastError());
  }
  // All 100 names were taken, so the failure is reported as a name clash.
  if (h == INVALID_HANDLE_VALUE) Fail("Cannot create a temporary file for", target, ERROR_FILE_EXISTS);
  THandle file(h);
  try {
    WriteAll(file.get(), bytes, tmp);
    if (!FlushFileBuffers(file.get())) Fail("Cannot write file", tmp, GetLastError());
    // Closing inside the try turns a failed close into an error and frees the file for the rename
    // that follows.
    if (!file.close()) Fail("Cannot write file", tmp, GetLastError());
  } catch (...) {
    // The file was opened without sharing, so DeleteFileW cannot remove it while this handle is
    // open.
    if (file.valid()) file.close();
    DeleteFileW(WideFromUtf8(tmp).c_str());
    throw;
  }
  return tmp;
}

bool IsFolderSeparator(char c) { return c == '/' || c == '\\'; }

// "C:", "C:/" and "//server/share/" are where a path starts, never made.
size_t RootLength(const std::string& path) {
  // Drive forms: "C:/x" gives 3 and "C:x" gives 2.
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsFolderSeparator(path[2]) ? 3 : 2;
  // For UNC paths, two more separators are skipped, so "//srv/share/x" gives 12, just past
  // "share/".
  if (path.size() >= 2 && IsFolderSeparator(path[0]) && IsFolderSeparator(path[1])) {
    size_t slashes = 0, i = 2;
    for (; i < path.size() && slashes < 2; ++i)
      if (IsFolderSeparator(path[i])) ++slashes;
    return i;
  }
  // A leading separator roots the path at 1, and anything else is relative, giving 0.
  return IsFolderSeparator(path.empty() ? 0 : path[0]) ? 1 : 0;
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFileBytes(const std::string& path) {
  // This check comes first so that a folder gets its own message rather than the open's failure.
  if (DirectoryExists(path)) throw EFileError("Cannot read file '" + path + "': it is a folder");
  // The wide share modes let the open succeed while other programs hold the file open to read,
  // write or delete it.
  THandle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Fail("Cannot open file", path, GetLastError());
  // Devices (NUL, CON, COM1) and pipes never end or may never answer.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) throw EFileError("Cannot read file '" + path + "': not a regular file");
  std::string bytes;
  LARGE_INTEGER size{};
  // The size is only used to reserve space, and a failed query just skips that; reading goes on to
  // the real end either way.
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) bytes.reserve(static_cast<size_t>(size.QuadPart));
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buf, sizeof buf, &n, nullptr)) Fail("Cannot read file", path, GetLastError());
    if (n == 0) break;
    bytes.append(buf, n);
  }
  return bytes;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string tmp = WriteTemp(path, bytes);
  const std::wstring wideTmp = WideFromUtf8(tmp), widePath = WideFromUtf8(path);
  // ReplaceFileW keeps the old file's attributes and security; a first save
  // (or a file system without it) moves the new file in place instead.
  if (FileExists(path) && ReplaceFileW(widePath.c_str(), wideTmp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                       nullptr, nullptr))
    return;
  // MoveFileExW with MOVEFILE_REPLACE_EXISTING handles a first save and any case where
  // ReplaceFileW failed.
  if (MoveFileExW(wideTmp.c_str(), widePath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
  const DWORD err = GetLastError();
  // err is saved first because DeleteFileW can change the last error, and the temporary file is
  // removed before the throw.
  DeleteFileW(wideTmp.c_str());
  Fail("Cannot write file", path, err);
}

bool CreateFileExclusive(const std::string& path, const std::string& bytes) {
  // Anything of that name, whether file or folder, counts as existing.
  if (Attributes(path) != INVALID_FILE_ATTRIBUTES) return false;
  // Fill a temporary file first and move it in without replacing: a file made
  // meanwhile is never overwritten nor left half written.
  const std::string tmp = WriteTemp(path, bytes);
  const std::wstring wideTmp = WideFromUtf8(tmp);
  // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing target, which makes the check
  // and the creation one step.
  const bool moved = MoveFileExW(wideTmp.c_str(), WideFromUtf8(path).c_str(), MOVEFILE_WRITE_THROUGH);
  const DWORD err = GetLastError();
  if (moved) return true;
  DeleteFileW(wideTmp.c_str());
  // A clash means another writer got there first, which gives false just as a file present from
  // the start would.
  if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS) return false;
  Fail("Cannot create file", path, err);
}

void AppendFileBytes(const std::string& path, const std::string& bytes) {
  // FILE_APPEND_DATA without write access puts each write at the end, and OPEN_EXISTING fails on a
  // missing file.
  THandle file(CreateFileW(WideFromUtf8(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Fail("Cannot open file", path, GetLastError());
  WriteAll(file.get(), bytes, path);
  // Devices cannot be flushed; that is no failure of the append.
  if (GetFileType(file.get()) == FILE_TYPE_DISK && !FlushFileBuffers(file.get()))
    Fail("Cannot write file", path, GetLastError());
}

bool RemoveFile(const std::string& path) {
  if (DeleteFileW(WideFromUtf8(path).c_str())) return true;
  const DWORD err = GetLastError();
  // A missing file and a missing folder on its path both count as no file.
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return false;
  Fail("Cannot delete file", path, err);
}

void ForceDirectories(const std::string& path) {
  if (path.empty() || DirectoryExists(path)) return;
  // The loop starts past the root, which is never created; "C:/a/b" begins at index 3.
  size_t pos = RootLength(path);
  while (pos < path.size()) {
    size_t next = pos;
    while (next < path.size() && !IsFolderSeparator(path[next])) ++next;
    const std::string partial = path.substr(0, next);
    // pos moves past the separator, and the loop stops once it is past the end.
    pos = next + 1;
    // Empty parts from doubled separators, as in "a//b", and folders that already exist are
    // skipped.
    if (next == 0 || IsFolderSeparator(path[next - 1]) || DirectoryExists(partial)) continue;
    // ERROR_ALREADY_EXISTS covers a folder made meanwhile, and a file of that name is caught by
    // the final check.
    if (!CreateDirectoryW(WideFromUtf8(partial).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      Fail("Cannot create folder", partial, GetLastError());
  }
  // The whole path must be a folder at the end, so a file in its place is an error.
  if (!DirectoryExists(path)) Fail("Cannot create folder", path, ERROR_DIRECTORY);
}

std::string CreateTempFolder(const std::string& prefix) {
  wchar_t base[MAX_PATH + 1];
  // n counts characters without the NUL; 0 means failure, and more than MAX_PATH means the path
  // did not fit.
  const DWORD n = GetTempPathW(MAX_PATH + 1, base);
  if (n == 0 || n > MAX_PATH) throw EFileError("Cannot find the temporary folder: " + WinErrorText(GetLastError()));
  std::string folder = PathFromWide(std::wstring_view(base, n));
  if (folder.back() != '/') folder += '/';
  static std::atomic<unsigned> counter{0};
  // The seed mixes the time with the process id, and the counter steps by 7919, so seed 5000 tries
  // 5000, then 12919, then 20838.
  const unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string candidate = folder + prefix + std::to_string(seed + counter++ * 7919u);
    // CreateDirectoryW fails on an existing name, so success means a folder that did not exist
    // before.
    if (CreateDirectoryW(WideFromUtf8(candidate).c_str(), nullptr)) return candidate + "/";
    if (GetLastError() != ERROR_ALREADY_EXISTS) Fail("Cannot create a temporary folder", candidate, GetLastError());
  }
  // This is reached only after 1000 clashes in a row.
  Fail("Cannot create a temporary folder", folder + prefix, ERROR_ALREADY_EXISTS);
}

}  // namespace vorn
