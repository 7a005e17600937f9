#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"

using namespace vorn;

TEST(FileUtil, ReadsWhatWasWrittenByteForByte) {
  TTempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7);
  WriteFileAtomic(dir.file("b.bin"), bytes);
  EXPECT_EQ(ReadFileBytes(dir.file("b.bin")), bytes);
  WriteFileAtomic(dir.file("b.bin"), "short");
  EXPECT_EQ(ReadFileBytes(dir.file("b.bin")), "short");
  EXPECT_TRUE(FileExists(dir.file("b.bin")));
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_TRUE(DirectoryExists(dir.path()));
}

TEST(FileUtil, ErrorsNameThePath) {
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

TEST(FileUtil, ANamedPipeIsRefusedWithoutWaiting) {
  TTempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_THROW(ReadFileBytes(dir.file("pipe")), EFileError);
}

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

TEST(FileUtil, CreateExclusiveNeverOverwrites) {
  TTempDir dir;
  EXPECT_TRUE(CreateFileExclusive(dir.file("a.txt"), "first"));
  EXPECT_FALSE(CreateFileExclusive(dir.file("a.txt"), "second"));
  EXPECT_EQ(dir.read("a.txt"), "first");
  EXPECT_THROW(CreateFileExclusive(dir.file("no/such/folder/a.txt"), "x"), EFileError);
}

TEST(FileUtil, AppendNeedsAnExistingFile) {
  TTempDir dir;
  EXPECT_THROW(AppendFileBytes(dir.file("none"), "x"), EFileError);
  dir.write("log", "a");
  AppendFileBytes(dir.file("log"), "b");
  EXPECT_EQ(dir.read("log"), "ab");
}

TEST(FileUtil, ForceDirectoriesMakesEveryLevel) {
  TTempDir dir;
  ForceDirectories(dir.file("x/y/z/"));
  EXPECT_TRUE(DirectoryExists(dir.file("x/y/z")));
  ForceDirectories(dir.file("x/y/z"));  // already there
  dir.write("file", "");
  EXPECT_THROW(ForceDirectories(dir.file("file/sub")), EFileError);
}
