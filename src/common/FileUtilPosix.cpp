#include "common/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/Errors.h"

namespace vorn {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw EFileError(what + " '" + path + "': " + std::strerror(err));
}

// Closes the descriptor on every path out of a function.
class TFd {
public:
  explicit TFd(int fd) : fFd(fd) {}
  ~TFd() { if (fFd >= 0) ::close(fFd); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int get() const { return fFd; }
  int release() { int fd = fFd; fFd = -1; return fd; }
private:
  int fFd;
};

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write file", path, errno);
    }
    done += static_cast<size_t>(n);
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writing through a symbolic link must replace the file it points to, not the link.
std::string ResolveLink(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf)) return buf;
  }
  return path;
}

// A temporary file beside target, filled with bytes and flushed to disk.
std::string WriteTemp(const std::string& target, const std::string& bytes, mode_t mode) {
  std::string tmp = target + ".tmp-XXXXXX";
  TFd fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) Fail("Cannot create a temporary file for", target, errno);
  try {
    WriteAll(fd.get(), bytes, tmp);
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) Fail("Cannot write file", tmp, errno);
    if (::close(fd.release()) != 0) Fail("Cannot write file", tmp, errno);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  return tmp;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadFileBytes(const std::string& path) {
  // O_NONBLOCK: a named pipe put where a list file belongs must not hang the open.
  TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) Fail("Cannot open file", path, errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) Fail("Cannot read file", path, errno);
  if (S_ISDIR(st.st_mode)) Fail("Cannot read file", path, EISDIR);
  // Devices and pipes never end (/dev/zero) or may never answer.
  if (!S_ISREG(st.st_mode)) throw EFileError("Cannot read file '" + path + "': not a regular file");
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read file", path, errno);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  return bytes;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveLink(path);
  mode_t mode = 0644;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;  // keep the old permissions
  const std::string tmp = WriteTemp(target, bytes, mode);
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    Fail("Cannot write file", path, err);
  }
  // Make the rename itself durable.
  TFd dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool CreateFileExclusive(const std::string& path, const std::string& bytes) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return false;
  // Fill a temporary file first and link it in: link() refuses an existing
  // name, so a file made meanwhile is never overwritten nor left half written.
  const std::string tmp = WriteTemp(path, bytes, 0644);
  const int rc = ::link(tmp.c_str(), path.c_str());
  const int err = errno;
  ::unlink(tmp.c_str());
  if (rc == 0) return true;
  if (err == EEXIST) return false;
  Fail("Cannot create file", path, err);
}

void AppendFileBytes(const std::string& path, const std::string& bytes) {
  TFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (fd.get() < 0) Fail("Cannot open file", path, errno);
  WriteAll(fd.get(), bytes, path);
  // Devices and pipes cannot be synced; that is no failure of the append.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) Fail("Cannot write file", path, errno);
}

bool RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  Fail("Cannot delete file", path, errno);
}

void ForceDirectories(const std::string& path) {
  if (path.empty() || DirectoryExists(path)) return;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    const size_t next = path.find('/', pos + 1);
    partial = path.substr(0, next);
    pos = next;
    if (partial.empty() || partial == "/" || DirectoryExists(partial)) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create folder", partial, errno);
  }
  if (!DirectoryExists(path)) Fail("Cannot create folder", path, ENOTDIR);
}

std::string CreateTempFolder(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
  if (!::mkdtemp(templ.data())) Fail("Cannot create a temporary folder", templ, errno);
  return templ + "/";
}

}  // namespace vorn
