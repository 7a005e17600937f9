// Files on Windows: names beyond ASCII reach the file system as UTF-16, a
// replace that fails leaves the old file whole, devices are no files.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/MappedFile.h"
#include "common/WinText.h"

using namespace vorn;

namespace {

// The names in a folder as Windows lists them.
std::vector<std::wstring> WideNames(const std::string& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(WideFromUtf8(folder + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..") names.push_back(found.cFileName);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

}  // namespace

TEST(FileUtilWindows, NamesBeyondAsciiWorkEverywhere) {
  TTempDir dir;
  const std::string folder = dir.path() + "Zo\xC3\xAB/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E/";  // Zoë/日本語/
  ForceDirectories(folder);
  EXPECT_EQ(WideNames(dir.path()), std::vector<std::wstring>{L"Zo\u00EB"});
  const std::string file = folder + "M\xC3\xBC" "ll.lst";  // Müll.lst
  WriteFileAtomic(file, "first");
  EXPECT_EQ(WideNames(folder), std::vector<std::wstring>{L"M\u00FCll.lst"});
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(ReadFileBytes(file), "first");
  WriteFileAtomic(file, "second");
  AppendFileBytes(file, " and more");
  EXPECT_EQ(ReadFileBytes(file), "second and more");
  EXPECT_FALSE(CreateFileExclusive(file, "never"));
  EXPECT_EQ(FileSize(file), 15u);
  {
    TMappedFile mapped(file);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data()), mapped.size()), "second and more");
  }
  std::vector<std::string> listed;
  for (const auto& e : std::filesystem::directory_iterator(FsPath(folder))) listed.push_back(Utf8Path(e.path()));
  EXPECT_EQ(listed, std::vector<std::string>{file});
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(RemoveFile(file));
}

TEST(FileUtilWindows, AFailedReplaceLeavesTheOldFileWholeAndNoTemporaryFile) {
  TTempDir dir;
  const std::string path = dir.write("options.ini", "[Old]\nkept=1\n");
  // Another program holds the file open and lets nobody delete or rename it.
  HANDLE held = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    WriteFileAtomic(path, "[New]\n");
    ADD_FAILURE() << "the replace went through a file held open";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  CloseHandle(held);
  EXPECT_EQ(dir.read("options.ini"), "[Old]\nkept=1\n");
  EXPECT_EQ(WideNames(dir.path()), std::vector<std::wstring>{L"options.ini"});
  WriteFileAtomic(path, "[New]\n");  // once let go, the save goes through
  EXPECT_EQ(dir.read("options.ini"), "[New]\n");
}

TEST(FileUtilWindows, DevicesAndFoldersAreNoFiles) {
  TTempDir dir;
  // A list named as a device ("nul.lst" is the NUL device on Windows) never hangs a load.
  for (const std::string& path : {std::string("NUL"), dir.file("nul.lst")}) {
    try {
      ReadFileBytes(path);
      ADD_FAILURE() << path;
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ReadFileBytes(dir.path()), EFileError);
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_TRUE(DirectoryExists(dir.path()));
}
