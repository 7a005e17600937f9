// vornProfiler.ini of any bytes: the profiler reads it or refuses it with
// EDataErr; its report never fails; a profile that was read, with one more
// pair counted, is saved and read again the same.
#include <optional>

#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "profiler/profiler.h"

using namespace vorn;

namespace {

bool SamePairs(const TProfiler& a, const TProfiler& b, std::string& first) {
  for (char16_t from = TProfiler::FirstKey; from <= TProfiler::LastKey; ++from)
    for (char16_t to = TProfiler::FirstKey; to <= TProfiler::LastKey; ++to)
      if (a.PairCount(from, to) != b.PairCount(from, to) || a.PairTime(from, to) != b.PairTime(from, to)) {
        first = std::string{static_cast<char>(from), static_cast<char>(to)};
        return false;
      }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTempDir dir;
  dir.write(TProfiler::FileName, std::string(reinterpret_cast<const char*>(data), size));
  std::optional<TProfiler> profiler;
  try {
    profiler.emplace(dir.path());
  } catch (const EDataErr&) {
    return 0;
  }
  std::string report;
  profiler->ShowStats(report);
  profiler->AddKeyPairToProfile('a', 1000);
  profiler->AddKeyPairToProfile('s', 1100);
  profiler->SaveProfile();
  const TProfiler again(dir.path());
  std::string pair;
  FUZZ_CHECK(SamePairs(*profiler, again, pair), "pair \"" + pair + "\" changed by saving");
  again.ShowStats(report);
  return 0;
}
