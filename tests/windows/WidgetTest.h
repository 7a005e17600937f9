// Shared set-up of the widget tests: a text model on the test lists with a
// private configuration folder, recorded message boxes, and a way to act on
// a modal window while the code under test waits for it.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "common/FileUtil.h"
#include "textmodel/replacer.h"

namespace vorn::test {

namespace fs = std::filesystem;

// Runs action on the modal window the code under test opens next. A window
// that never comes fails the test after a few seconds instead of hanging it.
inline void WhenModal(std::function<void(QWidget*)> action, QWidget* notThis = nullptr) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && w != notThis) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      action(w);
    } else if (clock->elapsed() > 5000) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      ADD_FAILURE() << "no modal window appeared";
      if (w) w->close();
    }
  });
  timer->start(5);
}

// Lets events run until done() holds; false when it never does.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

template <class T> T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

inline std::vector<std::string> Texts(const std::vector<TShellMessage>& messages) {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

class WidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    const fs::path fixtures = fs::path(VORN_FIXTURES) / "textmodel";
    fs::create_directories(fs::path(fTemp.path()) / "config");
    fs::copy(fixtures / "config", fs::path(fTemp.path()) / "config");
    fReplacer = std::make_unique<TReplacer>();
    fReplacer->setRootDataDir((fixtures / "data").string() + "/");
    fReplacer->setConfigPath(fTemp.path() + "config/");
    fReplacer->LoadLists();  // as the main form does at start-up
  }

  TReplacer& Replacer() { return *fReplacer; }
  std::string ConfigFile(const std::string& name) const { return ReadFileBytes(fTemp.path() + "config/" + name); }
  // The user's chords as chord|long form lines, in the model's order.
  std::vector<std::string> UserChords() { return fReplacer->GetChords(false).lines; }

  TTempDir fTemp;
  THeadlessShell fShell;
  std::unique_ptr<TReplacer> fReplacer;
};

}  // namespace vorn::test
