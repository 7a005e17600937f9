// Far more key events than the queue holds, queued faster than ticks drain
// them: the overflow lets keys through and the engine stays consistent.
#include "EngineFixture.h"

namespace vorn {
namespace {

using KeyStormTest = EngineFixture;

TEST_F(KeyStormTest, TenThousandEventsLeaveTheEngineUsable) {
  ChordMode();
  const std::string keys = "qwertyuiopasdfghjkl;zxcvbnm,./' ";
  int delivered = 0;
  for (int i = 0; i < 5000; ++i) {
    const char16_t k = static_cast<unsigned char>(keys[static_cast<size_t>(i) % keys.size()]);
    h->KeyEvent(k, true);
    h->KeyEvent(k, false);
    if (i % 250 == 0) h->Tick();  // the main loop falls far behind
  }
  delivered = static_cast<int>(h->delivered.size());
  EXPECT_GT(delivered, 0) << "overflowing events reach the application";
  Ticks(5);
  EXPECT_GE(engine().State().keysDown, 0);
  EXPECT_LE(engine().State().keysDown, 8);
  for (char c : keys) EXPECT_FALSE(engine().State().held[static_cast<unsigned char>(c)]) << c;

  // Whatever mode the storm left, the next chord works.
  engine().SetChordMode(true, false);
  const size_t before = app().size();
  Chord("thi");
  EXPECT_EQ(app().substr(before), "keys ");
}

}  // namespace
}  // namespace vorn
