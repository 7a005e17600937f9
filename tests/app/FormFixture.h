// A main form on headless platform stand-ins, with its own configuration
// folder and the engine fixtures' data.
#pragma once
#include <QAction>
#include <QMenu>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "session/HeadlessKeyboard.h"
#include "session/HeadlessShell.h"
#include "session/HeadlessTextOutput.h"
#include "session/HeadlessWindowQueries.h"
#include "session/TempDir.h"
#include "app/MainForm.h"

namespace vorn {

class TFormFixture {
public:
  // hold: the back end's hold, when the test gives one.
  explicit TFormFixture(const TSwitches& switches = {}, IKeyHold* hold = nullptr) : hold(hold) {
    // The program folder: the engine fixtures' lists and the mapper's chord map.
    std::filesystem::create_directories(program.path() + "data");
    std::filesystem::create_directory_symlink(VORN_FIXTURES "engine/data/en-US", program.path() + "data/en-US");
    std::filesystem::create_symlink(VORN_FIXTURES "mapper/Chords2spl.lst", program.path() + "data/Chords2spl.lst");
    Start(switches);
  }

  void Start(const TSwitches& switches) {
    TBackEndPorts ports;
    ports.output = &output;
    ports.windows = &windows;
    ports.keyboard = &keyboard;
    ports.keys = &keys;
    ports.hold = hold;
    TFormFolders folders;
    folders.data.programDir = program.path();
    folders.data.configDir = config.path();
    folders.autostartFile = config.path() + "autostart/vorn.desktop";
    form = std::make_unique<TfrmVorn>(switches, ports, folders);
  }
  void Stop() { form.reset(); }
  std::string OptionsPath() const { return config.path() + "options.ini"; }

  THeadlessShell shell;
  THeadlessTextOutput output;
  THeadlessWindowQueries windows;
  THeadlessKeyboard keyboard;
  TKeyPipe keys;
  IKeyHold* hold;
  TTempDir program, config;
  std::unique_ptr<TfrmVorn> form;
};

// The entries of a menu as a person reads them: captions, "-" for a separator.
inline QStringList Entries(const QMenu& menu) {
  QStringList list;
  for (const QAction* a : menu.actions())
    if (a->isVisible()) list << (a->isSeparator() ? QString("-") : a->text());
  return list;
}

}  // namespace vorn
