/*
 * Keeps one display, and optionally one tray, in statics for a whole test suite, and builds a
 * fresh IBus session for each test in SetUp. The helpers forward to that session or to the desk,
 * so SetUpDesk must run before any test.
 */
#include "IBusDesk.h"

namespace vorn::e2e {

TE2eDesk* IBusDesk::fDesk = nullptr;
TChildProcess* IBusDesk::fTray = nullptr;

void IBusDesk::SetUpDesk(bool withTray) {
  // Windows come and go while the tests look at them: a vanished one is no failure.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  fDesk = new TE2eDesk({"", ""});
  if (withTray) fTray = new TChildProcess(fDesk->LaunchTray());
}

void IBusDesk::TearDownTestSuite() {
  delete fTray;
  // Reset so that a later suite's SetUpDesk starts from null.
  fTray = nullptr;
  delete fDesk;
  fDesk = nullptr;
}

// A throwing constructor becomes a fatal failure, so the test body never runs without fSession.
void IBusDesk::SetUp() { ASSERT_NO_THROW(fSession = std::make_unique<TIBusSession>(*fDesk, VORN_BINARY)); }

void IBusDesk::TearDown() { fSession.reset(); }

TChildProcess IBusDesk::OpenClientField(const std::string& purpose, bool menu) {
  TChildProcess field;
  EXPECT_NO_THROW(field = fSession->OpenClientField(purpose, menu));
  return field;
}

int IBusDesk::SetLayout(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"setxkbmap"};
  argv.insert(argv.end(), args.begin(), args.end());
  return fDesk->Run(argv);
}

::testing::AssertionResult IBusDesk::TypedSettlesAs(const std::string& text) const {
  if (!TypedBecomes(text)) return ::testing::AssertionFailure() << "the field has \"" << Typed() << "\"";
  // Half a second of nothing played through the keys; any change to the text in that time fails.
  Keys().Play("wait:500");
  if (Typed() != text) return ::testing::AssertionFailure() << "then the field has \"" << Typed() << "\"";
  return ::testing::AssertionSuccess();
}

void IBusDesk::ChooseVorn() { ASSERT_NO_THROW(fSession->ChooseVorn(Keys().Connection())); }

}  // namespace vorn::e2e
