/*
 * Counts completed writes of one file by watching its folder with inotify: the constructor sets up
 * a non-blocking watch, and Count drains every queued event, adding those that name the file to a
 * running total.
 */
#include "FileWrites.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace vorn::e2e {

TFileWrites::TFileWrites(const std::string& path) : fName(std::filesystem::path(path).filename()) {
  fFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // The folder, not the file: a file saved atomically is a new file each time.
  const std::string folder = std::filesystem::path(path).parent_path();
  if (fFd < 0 || inotify_add_watch(fFd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
    throw std::runtime_error("cannot watch " + folder);
}

TFileWrites::~TFileWrites() {
  if (fFd >= 0) close(fFd);
}

int TFileWrites::Count() {
  alignas(inotify_event) char buf[8192];
  ssize_t n;
  // The descriptor is non-blocking, so read returns -1 once the queue is empty and the loop ends;
  // Count never waits for a write.
  while ((n = read(fFd, buf, sizeof buf)) > 0) {
    for (char* p = buf; p < buf + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->len && fName == e->name) ++fCount;
      p += sizeof(inotify_event) + e->len;
    }
  }
  return fCount;
}

}  // namespace vorn::e2e
