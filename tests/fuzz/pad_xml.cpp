// The update check's PAD file of any text: it is read or refused with
// EDataErr; what a check stores reads back as a version, and the About
// tab's labels can be made from it.
#include "FuzzInput.h"
#include "common/Errors.h"
#include "update/PadFile.h"
#include "update/UpdateCheck.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)ParsePad(text);
  } catch (const EDataErr&) {
  }

  const TFetchResult fetch{true, text};
  const double now = 45000.5;  // a day in 2023
  TUpdateCheckResult result;
  try {
    result = RunUpdateCheck(fetch, true, now, TUpdateRecord{}, "https://localhost/Vorn.PAD.xml");
  } catch (const EDataErr&) {
    return 0;
  }
  FUZZ_CHECK(result.recordChanged, "a check that ran stored nothing");
  if (!result.record.latestVersion.empty()) {
    try {
      (void)ParseVersionText(result.record.latestVersion);
    } catch (const EConvertError&) {
      FUZZ_CHECK(false, "the stored latest version does not read back: " + result.record.latestVersion);
    }
  }
  (void)UpdateCheckLabels(result.record, now);
  return 0;
}
