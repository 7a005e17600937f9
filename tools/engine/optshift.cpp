// vorn-optshift: the lines of completionsOptShift.lst for a data folder, found
// by asking the real text model: for each word of the word list, in list
// order, the shortest key sequence that makes it offer the word, where that
// saves keystrokes over typing the word.
//
//   vorn-optshift --data DIR      prints "sequence|word" lines
#include <cstdio>
#include <exception>
#include <string>

#include "ListsEngine.h"
#include "OptimalKeys.h"
#include "common/ListFiles.h"
#include "common/Utf8.h"
#include "textmodel/replacer.h"

using namespace vorn;

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--data") {
    std::fprintf(stderr, "usage: vorn-optshift --data DIR\n");
    return 2;
  }
  try {
    TListsReplacer lists(argv[2]);
    TReplacer& replacer = lists.replacer();
    TStringList words;
    words.LoadFromFile(replacer.getDataDir() + "fullWordList.lst");
    clean_list(words);
    for (const std::string& word : words.lines) {
      const auto keys = FindOptimalKeys(replacer, word, Utf8Length(word) - 1);
      if (keys) std::printf("%s|%s\n", keys->Sequence(word).c_str(), word.c_str());
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-optshift: %s\n", e.what());
    return 2;
  }
}
