// Keys a back end queued are acted on as soon as the event loop has handled
// what woke it, before it waits again: not on the next tick of the timer;
// unless a key let through has not reached the application yet.
#include <QAbstractEventDispatcher>
#include <gtest/gtest.h>

#include <filesystem>

#include "FormFixture.h"

namespace vorn {
namespace {

class TStubHold : public IKeyHold {
public:
  explicit TStubHold(bool arrived) : fArrived(arrived) {}
  void EngineTicked() override { ++ticks; }
  bool PassedKeysArrived() const override { return fArrived; }
  int ticks = 0;

private:
  bool fArrived;
};

struct TQueuedCase {
  const char* name;
  bool passedKeysArrived;
  bool actedOnAtOnce;
};

class FormKeys : public ::testing::TestWithParam<TQueuedCase> {};

TEST_P(FormKeys, QueuedKeysAreActedOnBeforeTheLoopWaits) {
  const TQueuedCase& c = GetParam();
  TStubHold hold(c.passedKeysArrived);
  TFormFixture f({}, &hold);
  // The user's lists, which the engine loads with the others on the first key.
  for (const char* name : {"MyChords.lst", "MyDictionary.txt", "mySeqCompletions.lst"})
    std::filesystem::copy_file(std::string(VORN_FIXTURES "engine/config/") + name, f.config.file(name));
  TVornEngine& engine = f.form->engine();
  ASSERT_TRUE(engine.IsProcessing());
  for (const THeardKey& key : {THeardKey{'T', 28, false}, THeardKey{'T', 28, true}, THeardKey{'H', 43, false}})
    f.keys.KeyHeard(key);
  ASSERT_EQ(f.keys.KeysWaiting(), 3u);
  ASSERT_TRUE(engine.KeysWaiting());
  hold.ticks = 0;
  // What the loop says before it sleeps; no timer runs meanwhile.
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  EXPECT_EQ(f.keys.KeysWaiting(), c.actedOnAtOnce ? 0u : 3u);
  EXPECT_EQ(engine.KeysWaiting(), !c.actedOnAtOnce);
  EXPECT_EQ(hold.ticks > 0, c.actedOnAtOnce) << "the hold follows each tick";
}

INSTANTIATE_TEST_SUITE_P(Holds, FormKeys,
                         ::testing::Values(TQueuedCase{"arrived", true, true}, TQueuedCase{"inFlight", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
