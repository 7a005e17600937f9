// Files on Linux: the system's reasons, pipes, devices and links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"

using namespace vorn;

// Each error text must contain both the path and the reason. /dev/zero is a character device and
// must be refused as not a regular file rather than read, since it never ends.
TEST(FileUtil, ErrorsSayWhy) {
  TTempDir dir;
  struct Case { std::string path; const char* why; };
  const Case cases[] = {
      {dir.file("missing.txt"), "No such file"},
      {dir.path(), "Is a directory"},
      {"/dev/zero", "not a regular file"},
  };
  for (const auto& c : cases) {
    try {
      ReadFileBytes(c.path);
      ADD_FAILURE() << c.path;
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

// The FIFO has no writer, and a blocking open for reading would wait for one forever, so this test
// hangs unless the pipe is refused first.
TEST(FileUtil, ANamedPipeIsRefusedWithoutWaiting) {
  TTempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_THROW(ReadFileBytes(dir.file("pipe")), EFileError);
}

// lstat does not follow links, so it confirms that the link itself is still a symlink while the
// new bytes land in the file it points to.
TEST(FileUtil, AtomicWriteThroughALinkReplacesTheTarget) {
  TTempDir dir;
  dir.write("real.ini", "old");
  ASSERT_EQ(symlink(dir.file("real.ini").c_str(), dir.file("link.ini").c_str()), 0);
  WriteFileAtomic(dir.file("link.ini"), "new");
  struct stat st;
  ASSERT_EQ(lstat(dir.file("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(dir.read("real.ini"), "new");
}

