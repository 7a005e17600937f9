// Whole list files of any bytes and encoding: a file is read as text or
// refused with EDataErr and no change; the strict and the streaming pipe
// readers agree; a list saved in its encoding reads back the same; the
// mapper's lenient reader never refuses.
#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/ListFiles.h"
#include "common/Utf8.h"

using namespace vorn;

namespace {

// The pipe hash through the string list, or nothing when it is refused.
bool HashThroughList(TStringList list, TPipeHash& hash) {
  clean_list(list);
  try {
    BuildPipeHash(hash, list, true);
    return true;
  } catch (const EDataErr&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTempDir dir;
  const std::string path = dir.write("input.lst", std::string(reinterpret_cast<const char*>(data), size));

  TStringList list;
  list.Add("kept");
  bool isText = true;
  try {
    list.LoadFromFile(path);
  } catch (const EDataErr&) {
    isText = false;
  }

  TPipeHash streamed;
  bool streamedOk = true;
  try {
    load_pipe_hash(path, streamed);
  } catch (const EDataErr&) {
    streamedOk = false;
  }

  TPipeHash lenient;
  load_pipe_file(path, lenient, size % 2 == 0);

  if (!isText) {
    FUZZ_CHECK(list.Count() == 1 && list[0] == "kept", "a refused file changed the list");
    FUZZ_CHECK(!streamedOk, "load_pipe_hash read a file that is no text");
    return 0;
  }
  for (const std::string& line : list.lines) {
    FUZZ_CHECK(IsValidUtf8(line), "a line read is not UTF-8");
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line read holds a line break");
  }
  TPipeHash built;
  const bool builtOk = HashThroughList(list, built);
  FUZZ_CHECK(builtOk == streamedOk, "the list and the streaming reader disagree on the file");
  if (builtOk) FUZZ_CHECK(built == streamed, "the list and the streaming reader build different hashes");

  // Saved in its encoding and read again. Windows-1252 bytes that happen to
  // be UTF-8, or a first line starting with U+FEFF, are read in another
  // encoding: those cannot come back the same.
  const std::string savedPath = dir.file("saved.lst");
  list.SaveToFile(savedPath);
  TStringList back;
  back.LoadFromFile(savedPath);
  std::string joined;
  for (const std::string& line : list.lines) joined += line + "\r\n";
  if (back.encoding == EncodingFor(joined, list.encoding))
    FUZZ_CHECK(back.lines == list.lines, "a list saved in its encoding reads back otherwise");
  return 0;
}
