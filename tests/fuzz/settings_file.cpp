// options.ini of any bytes through the settings read: read or refused with
// one of the errors start-up handles; a file that was read is saved and
// gives the same settings when read again.
#include <vector>

#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "settings/VornSettings.h"

using namespace vorn;

namespace {

std::vector<std::string> StoredValues(const TVornSettings& s) {
  std::vector<std::string> out;
  for (const TPropInfo* p : s.Properties())
    if (p->read && p->kind != TValueKind::Class && p->kind != TValueKind::Event)
      out.push_back(p->name + "=" + ValueToText(p->read(s), p->kind));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTempDir dir;
  const std::string path = dir.write("options.ini", std::string(reinterpret_cast<const char*>(data), size));
  TVornSettings settings;
  try {
    settings.ReadSettingsState(path);
  } catch (const EDataErr&) {
    return 0;
  } catch (const EConvertError&) {
    return 0;
  }
  const std::vector<std::string> read = StoredValues(settings);
  settings.SaveSettingsState(path);
  TVornSettings again;
  again.ReadSettingsState(path);
  const std::vector<std::string> back = StoredValues(again);
  for (size_t i = 0; i < read.size() && i < back.size(); ++i)
    FUZZ_CHECK(read[i] == back[i], "saved and read again: " + read[i] + " became " + back[i]);
  FUZZ_CHECK(read.size() == back.size(), "the settings changed shape");
  return 0;
}
