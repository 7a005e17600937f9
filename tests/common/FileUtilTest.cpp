/*
 * Tests the portable file helpers, each working inside a TTempDir: whole-file read and atomic
 * write, existence and size checks, temporary folders, exclusive create, append and recursive
 * folder creation. Every failure is expected to surface as an EFileError.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"

using namespace vorn;

TEST(FileUtil, ReadsWhatWasWrittenByteForByte) {
  TTempDir dir;
  std::string bytes;
  // i * 7 cut to a char runs through every byte value, zero included, because 7 and 256 share no
  // factor. A shorter rewrite must then truncate the file rather than leave the old tail behind.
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
  for (const std::string& path : {dir.file("missing.txt"), dir.path()}) {
    try {
      ReadFileBytes(path);
      ADD_FAILURE() << path;
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// The same prefix must still give two distinct folders, each ending in '/'. FileSize returns
// nullopt for a missing file instead of throwing, and RemoveTree deletes the nested contents too.
TEST(FileUtil, TempFoldersAreNewAndRemovedWhole) {
  const std::string a = CreateTempFolder("vorn-test-"), b = CreateTempFolder("vorn-test-");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.back(), '/');
  ForceDirectories(a + "x/y");
  WriteFileAtomic(a + "x/y/f", "bytes");
  EXPECT_EQ(FileSize(a + "x/y/f"), 5u);
  EXPECT_EQ(FileSize(a + "none"), std::nullopt);
  RemoveTree(a);
  RemoveTree(b);
  EXPECT_FALSE(DirectoryExists(a));
  EXPECT_FALSE(DirectoryExists(b));
}

// An existing file makes the call return false and leaves its contents unchanged. A missing parent
// folder throws instead.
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

// A trailing slash is accepted and a second call on an existing folder does nothing. A plain file
// partway along the path throws.
TEST(FileUtil, ForceDirectoriesMakesEveryLevel) {
  TTempDir dir;
  ForceDirectories(dir.file("x/y/z/"));
  EXPECT_TRUE(DirectoryExists(dir.file("x/y/z")));
  ForceDirectories(dir.file("x/y/z"));  // already there
  dir.write("file", "");
  EXPECT_THROW(ForceDirectories(dir.file("file/sub")), EFileError);
}
