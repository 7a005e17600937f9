/*
 * Maps a whole file read-only with mmap; this is the POSIX half of TMappedFile.
 */
#include "common/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Errors.h"

namespace vorn {

TMappedFile::TMappedFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EDataErr("cannot open " + path + ": " + std::strerror(errno));
  struct stat st {};
  // An empty file is refused here, since mmap rejects a zero length.
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    ::close(fd);
    throw EDataErr("cannot read " + path + ": empty or unreadable");
  }
  void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // errno is kept before close can overwrite it.
  const int mapErrno = errno;
  ::close(fd);
  if (p == MAP_FAILED) throw EDataErr("cannot map " + path + ": " + std::strerror(mapErrno));
  fData = static_cast<const unsigned char*>(p);
  fSize = static_cast<size_t>(st.st_size);
}

TMappedFile::~TMappedFile() {
  // The descriptor was closed in the constructor; the mapping stays valid without it until munmap.
  if (fData) ::munmap(const_cast<unsigned char*>(fData), fSize);
}

}  // namespace vorn
