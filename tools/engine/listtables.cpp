// vorn-listtables: builds the tables of a data folder's big built-in lists
// (make data), beside the lists, for the text model to map and look up in
// place. A list that would not load builds no table.
//
//   vorn-listtables --data DIR     DIR holds en-US/<setting>/
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "common/FileUtil.h"
#include "common/ListTableWriter.h"
#include "textmodel/BuiltInTables.h"

using namespace vorn;

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--data") {
    std::fprintf(stderr, "usage: vorn-listtables --data DIR\n");
    return 2;
  }
  try {
    int built = 0;
    for (const char* setting : {"chorded", "simple"}) {
      const std::string folder = std::string(argv[2]) + "/en-US/" + setting + "/";
      for (const TBuiltInTable& t : kBuiltInTables) {
        const std::string list = folder + std::string(t.list);
        if (!FileExists(list)) continue;
        WriteListTable(list, t.indexes);
        std::printf("%s\n", list.c_str());
        ++built;
      }
    }
    if (built == 0) throw std::runtime_error(std::string("no built-in lists in ") + argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-listtables: %s\n", e.what());
    return 2;
  }
}
