// The accessibility shortcuts are off while Vorn runs where their feature is
// off, and exactly what was there before comes back.
#include "platform/win32/Win32AccessShortcuts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vorn {
namespace {

class TFakeAccess : public IAccessSettings {
public:
  explicit TFakeAccess(TAccessRecords start) : current(start) {}
  TAccessRecords Read() override { return current; }
  void Write(const TAccessRecords& r) override {
    current = r;
    writes.push_back(r);
  }
  TAccessRecords current;
  std::vector<TAccessRecords> writes;
};

constexpr DWORD kHotKey = 0x4, kConfirm = 0x8, kSound = 0x10;

TAccessRecords Records(DWORD sticky, DWORD toggle, DWORD filter) {
  TAccessRecords r;
  r.sticky.dwFlags = sticky;
  r.toggle.dwFlags = toggle;
  r.filter.dwFlags = filter;
  r.filter.iWaitMSec = 300;
  r.filter.iBounceMSec = 20;
  return r;
}

void ExpectSame(const TAccessRecords& a, const TAccessRecords& b) {
  EXPECT_EQ(a.sticky.dwFlags, b.sticky.dwFlags);
  EXPECT_EQ(a.toggle.dwFlags, b.toggle.dwFlags);
  EXPECT_EQ(a.filter.dwFlags, b.filter.dwFlags);
  EXPECT_EQ(a.filter.iWaitMSec, b.filter.iWaitMSec);
  EXPECT_EQ(a.filter.iBounceMSec, b.filter.iBounceMSec);
}

struct TAccessCase {
  const char* name;
  TAccessRecords before;
  TAccessRecords whileRunning;
};

void PrintTo(const TAccessCase& c, std::ostream* os) { *os << c.name; }

class AccessShortcuts : public ::testing::TestWithParam<TAccessCase> {};

TEST_P(AccessShortcuts, OffWhileRunningAndBackAtTheEnd) {
  TFakeAccess system(GetParam().before);
  {
    TWin32AccessShortcuts shortcuts(system);
    shortcuts.SwitchOff();
    ExpectSame(system.current, GetParam().whileRunning);
  }
  ExpectSame(system.current, GetParam().before);
}

TEST_P(AccessShortcuts, BackAlsoWhenAnExceptionEndsTheRun) {
  TFakeAccess system(GetParam().before);
  EXPECT_THROW(
      {
        TWin32AccessShortcuts shortcuts(system);
        shortcuts.SwitchOff();
        throw std::runtime_error("engine failed");
      },
      std::runtime_error);
  ExpectSame(system.current, GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccessShortcuts,
    ::testing::Values(
        TAccessCase{"AllShortcutsOnFeaturesOff", Records(kHotKey | kConfirm | kSound, kHotKey, kHotKey | kConfirm),
                    Records(kSound, 0, 0)},
        TAccessCase{"StickyKeysOnIsLeftAlone", Records(SKF_STICKYKEYSON | kHotKey, kHotKey, kHotKey),
                    Records(SKF_STICKYKEYSON | kHotKey, 0, 0)},
        TAccessCase{"FilterKeysOnIsLeftAlone", Records(kHotKey, kHotKey | kConfirm, FKF_FILTERKEYSON | kHotKey),
                    Records(0, 0, FKF_FILTERKEYSON | kHotKey)},
        TAccessCase{"NothingToSwitchOff", Records(kSound, 0, 0), Records(kSound, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccessShortcutsRestore, WritesOnceAndOnlyAfterSwitchingOff) {
  TFakeAccess system(Records(kHotKey, kHotKey, kHotKey));
  {
    TWin32AccessShortcuts untouched(system);
  }
  EXPECT_TRUE(system.writes.empty());
  {
    TWin32AccessShortcuts shortcuts(system);
    shortcuts.SwitchOff();
    shortcuts.SwitchOff();
    shortcuts.Restore();
  }
  ASSERT_EQ(system.writes.size(), 2u);
  ExpectSame(system.writes[1], Records(kHotKey, kHotKey, kHotKey));
}

}  // namespace
}  // namespace vorn
