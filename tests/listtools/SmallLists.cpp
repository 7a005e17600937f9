/*
 * Writes, in a temporary folder under data/en-US/chorded/, the seven list files the chorded
 * setting reads. Each file is a comment header followed by the given lines, all ending in CRLF.
 * Names that are not given get only the header, and names outside the seven are ignored.
 */
#include "SmallLists.h"

#include <filesystem>

#include "common/FileUtil.h"

namespace vorn {

TSmallLists::TSmallLists(const std::map<std::string, std::vector<std::string>>& files) {
  const std::string lists = "data/en-US/chorded/";
  std::filesystem::create_directories(FsPath(fDir.path() + lists));
  for (const char* name : {"Chords2spl.lst", "Chords2spl-variants.lst", "ChordPrefixes.lst", "completions.lst",
                           "completionsOptShift.lst", "fullWordList.lst", "seqCompletions.lst"}) {
    std::string text = "// test list\r\n";
    if (const auto it = files.find(name); it != files.end())
      for (const std::string& line : it->second) text += line + "\r\n";
    fDir.write(lists + name, text);
  }
}

}  // namespace vorn
