// Pipe-list lines of any bytes: the line rules and the pipe hash. Cleaning
// twice changes nothing; a hash that was built is saved and read back the
// same.
#include <string_view>

#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/ListFiles.h"
#include "common/Utf8.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TStringList list;
  list.lines = SplitLines(text);
  clean_list(list);
  for (const std::string& line : list.lines) {
    FUZZ_CHECK(!line.empty(), "clean_list kept an empty line");
    FUZZ_CHECK(static_cast<unsigned char>(line.front()) > ' ' && static_cast<unsigned char>(line.back()) > ' ',
               "clean_list left blanks at an end of \"" + line + "\"");
  }
  TStringList again = list;
  clean_list(again);
  FUZZ_CHECK(again.lines == list.lines, "cleaning a clean list changed it");

  TPipeHash hash;
  try {
    BuildPipeHash(hash, list, true);
  } catch (const EDataErr&) {
    return 0;
  }
  FUZZ_CHECK(hash.size() == list.Count(), "the hash lost lines");
  for (size_t i = 0; i < list.Count(); ++i) {
    const auto it = hash.find(list.Names(i));
    FUZZ_CHECK(it != hash.end() && it->second == list.ValueFromIndex(i), "line " + list[i] + " reads back otherwise");
  }

  // Bytes that are no UTF-8 are read back as Windows-1252, and a NUL makes
  // the file no text: only clean UTF-8 must come back as it went.
  if (!IsValidUtf8(text) || text.find('\0') != std::string_view::npos) return 0;
  TTempDir dir;
  const std::string path = dir.file("saved.lst");
  save_pipe_hash(hash, path, nullptr, true, "// saved by the fuzz target");
  TPipeHash back;
  load_pipe_hash(path, back);
  FUZZ_CHECK(back == hash, "a saved pipe hash reads back otherwise");
  return 0;
}
