// vorn as a person meets it: started on a desktop with a tray, typed at
// through the keyboard device, in front of an application that takes text.
#include <gtest/gtest.h>
// After gtest: Xlib's None macro would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "E2eDesk.h"

using namespace std::chrono_literals;

namespace vorn::e2e {
namespace {

// The windows of the desk, depth first.
void AllWindows(::Display* dpy, Window w, std::vector<Window>& out) {
  // XQueryTree lists the children bottom to top, and each child is pushed before its own subtree,
  // so ancestors come before descendants. A window that fails the query (e.g. it has gone) adds
  // nothing.
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(children[i]);
    AllWindows(dpy, children[i], out);
  }
  if (children) XFree(children);
}

// _NET_WM_NAME, which Qt always sets (its WM_NAME may be empty).
std::string NameOf(::Display* dpy, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The length is counted in 32-bit units, so at most 1024 bytes are read. For this 8-bit
  // property, n is the byte count, so a longer title comes back cut short.
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 256, False,
                         XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &n, &after, &data) == Success &&
      data) {
    name.assign(reinterpret_cast<const char*>(data), n);
    XFree(data);
  }
  return name;
}

std::string ClassOf(::Display* dpy, Window w) {
  // Only the instance name is kept. Both strings are freed, and a window without a class hint
  // gives "".
  XClassHint hint{};
  std::string res;
  if (XGetClassHint(dpy, w, &hint)) {
    if (hint.res_name) res = hint.res_name;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  return res;
}

// One of vorn's windows by its name.
Window FindWindow(::Display* dpy, const std::string& name) {
  // Walks the whole tree on every call, so each WaitFor poll sees the windows as they are now. It
  // returns the first match in depth-first order, or 0.
  std::vector<Window> all;
  AllWindows(dpy, DefaultRootWindow(dpy), all);
  for (Window w : all)
    if (ClassOf(dpy, w) == "vorn" && NameOf(dpy, w) == name) return w;
  return 0;
}

bool Viewable(::Display* dpy, Window w) {
  XWindowAttributes a{};
  // A window of 0 gives false, so a failed FindWindow can be passed straight in. IsViewable also
  // needs every ancestor mapped.
  return w && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

Window ParentOf(::Display* dpy, Window w) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  // 0 when the query fails, e.g. the window vanished between the calls.
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
  if (children) XFree(children);
  return parent;
}

// Shares one desk and one tray across the whole suite; each test gets its own temporary home for
// vorn's config and runtime folders, and its own target window to type into.
class VornApp : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Windows come and go while the tests look at them: a vanished one is no failure.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    desk = new TE2eDesk({"", VORN_E2E_TARGET});
    // Runs on the desk's display, so desk must exist first. The tray is 120 by 28 pixels at the
    // bottom right.
    tray = new TChildProcess(TXvfbSessionStart({"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                                                "pixel", "--width", "120", "--height", "28"}));
  }
  static void TearDownTestSuite() {
    delete tray;
    delete desk;
  }
  static TChildProcess TXvfbSessionStart(const std::vector<std::string>& argv) {
    return TChildProcess(argv, {{"DISPLAY", desk->Display()}});
  }

  void SetUp() override {
    dpy = desk->Driver().Connection();
    // A tray host owns this selection for screen 0; until one does, vorn's icon has nowhere to
    // dock.
    ASSERT_TRUE(WaitFor([&] { return XGetSelectionOwner(dpy, XInternAtom(dpy, "_NET_SYSTEM_TRAY_S0", False)) != None; }, 10s))
        << "no tray host";
    // mkdtemp fills in the Xs in place, so this must be a writable array; on success it holds the
    // created path.
    char pattern[] = "/tmp/vorn-app-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    std::filesystem::create_directories(home + "/config/Vorn");
    std::filesystem::create_directories(home + "/run");
    // Owner-only, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    chmod((home + "/run").c_str(), 0700);
    target = std::make_unique<TTargetLog>(desk->OpenTarget("Vorn target"));
  }
  void TearDown() override {
    // vorn ends first, so nothing of it still uses home when home is removed.
    vorn.Stop();
    desk->CloseTargets();
    std::filesystem::remove_all(home);
  }

  // Each test's vorn reads its options from, and keeps its runtime files in, this test's home.
  std::map<std::string, std::string> Env() const {
    return {{"DISPLAY", desk->Display()}, {"XDG_CONFIG_HOME", home + "/config"}, {"XDG_RUNTIME_DIR", home + "/run"}};
  }
  // The temporary stream closes at the end of the statement, so the file is complete before Start
  // launches vorn.
  void WriteOptions(const std::string& ini) { std::ofstream(Options()) << ini; }
  std::string Options() const { return home + "/config/Vorn/options.ini"; }
  TChildProcess StartVorn(const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv{VORN_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return TChildProcess(argv, Env());
  }
  // Starts vorn and waits until its icon sits in the tray.
  void Start(const std::vector<std::string>& args = {}) {
    vorn = StartVorn(args);
    ASSERT_TRUE(WaitFor([&] { return IconDocked(); }, 15s)) << "no tray icon";
  }
  // Docked means the "Vorn" window is viewable and has been reparented away from the root, into
  // the tray.
  bool IconDocked() {
    const Window icon = FindWindow(dpy, "Vorn");
    return icon && Viewable(dpy, icon) && ParentOf(dpy, icon) != DefaultRootWindow(dpy);
  }
  Window Named(const std::string& name) { return FindWindow(dpy, name); }
  bool TextBecomes(const std::string& text) {
    return WaitFor([&] { return target->Text() == text; }, 5s);
  }
  Window Focus() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(dpy, &w, &revert);
    return w;
  }

  static TE2eDesk* desk;
  static TChildProcess* tray;
  ::Display* dpy = nullptr;
  std::string home;
  std::unique_ptr<TTargetLog> target;
  TChildProcess vorn;
};

TE2eDesk* VornApp::desk = nullptr;
TChildProcess* VornApp::tray = nullptr;

TEST_F(VornApp, StartsInTheTrayWithTheOptionsWindowHidden) {
  Start();
  EXPECT_FALSE(Viewable(dpy, Named("Vorn Options")));
  EXPECT_TRUE(vorn.Running());
}

TEST_F(VornApp, PopupAppearsAtThePointerAndTheTargetKeepsTheFocus) {
  WriteOptions("[Completion]\nCompletionEnabled=True\nShowFullWords=True\nShowTypos=True\n");
  Start();
  const Window focused = Focus();
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 300, 200);  // no caret known: the pointer
  XSync(dpy, False);
  // Return, "the", space, then "qu" gives the popup a partial word to complete.
  desk->Driver().Play("tap:Return type:the tap:space type:qu");
  ASSERT_TRUE(WaitFor([&] { return target->Text().ends_with("qu"); }, 5s)) << target->Text();
  Window popup = 0;
  // popup is assigned inside the lambda, so the window found by the last poll is the one measured
  // below.
  ASSERT_TRUE(WaitFor([&] { return Viewable(dpy, popup = Named("Vorn Tip")); }, 5s)) << "no popup";
  XWindowAttributes a{};
  XGetWindowAttributes(dpy, popup, &a);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(dpy, popup, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
  EXPECT_NEAR(x, 300, 5);
  // The allowance is the popup's height plus 5, so it may sit above or below the pointer. E.g. a
  // height of 40 accepts y from 155 to 245.
  EXPECT_NEAR(y, 200, a.height + 5);
  EXPECT_TRUE(a.override_redirect) << "no frame, no task-bar entry";
  EXPECT_EQ(Focus(), focused) << "the application being typed into keeps the keyboard focus";
}

TEST_F(VornApp, SecondStartBringsTheFirstForwardAndEnds) {
  Start();
  // The second instance must exit with 0 while the first shows its options window and keeps
  // running.
  TChildProcess second = StartVorn();
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_TRUE(WaitFor([&] { return Viewable(dpy, Named("Vorn Options")); }, 5s));
  EXPECT_TRUE(vorn.Running());
}

}  // namespace
}  // namespace vorn::e2e
