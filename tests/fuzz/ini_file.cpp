// INI files of any bytes: read, write one key, read back. The key reads
// back as written and every other key and section reads as before.
// Input: section, key and value of the write, each ended by byte 1, then
// the file.
#include <map>
#include <optional>
#include <utility>

#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/Utf8.h"

using namespace vorn;

namespace {

using TValues = std::map<std::pair<std::string, std::string>, std::string>;  // folded names

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

TValues ValuesOf(const TIniFile& ini) {
  TValues values;
  for (const std::string& section : ini.Sections())
    for (const std::string& key : ini.Keys(section)) {
      values[{Utf8ToLower(section), Utf8ToLower(key)}] = ini.ReadString(section, key, "");
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadFloat(section, key, 0);
      (void)ini.ReadString(section, key, "", true);
    }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const std::string section = in.TakeUntil('\x01'), key = in.TakeUntil('\x01'), value = in.TakeUntil('\x01');
  TTempDir dir;
  const std::string path = dir.write("input.ini", in.Rest());

  std::optional<TIniFile> ini;
  try {
    ini.emplace(path);
  } catch (const EDataErr&) {
    return 0;
  }
  const TValues before = ValuesOf(*ini);
  try {
    ini->WriteString(section, key, value);
  } catch (const EAssertion&) {
    return 0;  // a section, key or value that cannot be written is refused
  }
  FUZZ_CHECK(ini->ReadString(section, key, "") == TrimBlanks(value), "the written key reads otherwise before saving");
  ini->UpdateFile();

  const TIniFile back(path);
  FUZZ_CHECK(back.ReadString(section, key, "") == TrimBlanks(value),
             "[" + section + "] " + key + " reads back otherwise: \"" + back.ReadString(section, key, "") + "\"");
  TValues after = ValuesOf(back);
  after.erase({Utf8ToLower(section), Utf8ToLower(key)});
  TValues expected = before;
  expected.erase({Utf8ToLower(section), Utf8ToLower(key)});
  for (const auto& [name, v] : expected) {
    const auto it = after.find(name);
    FUZZ_CHECK(it != after.end(), "[" + name.first + "] " + name.second + " was lost by writing another key");
    FUZZ_CHECK(it->second == v, "[" + name.first + "] " + name.second + " changed from \"" + v + "\" to \"" +
                                    it->second + "\" by writing another key");
  }
  FUZZ_CHECK(after.size() == expected.size(), "writing one key added others");
  return 0;
}
