// An engine on the small test lists, driven key by key through the queue.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/FileUtil.h"
#include "session/HeadlessEngine.h"
#include "session/TempDir.h"
#include "keys/VirtualKeys.h"

namespace vorn {

class EngineFixture : public ::testing::Test {
protected:
  // Copies the configuration folder, so the user files the text model
  // writes at the end never touch the fixture.
  void Start(const std::string& fixture = "engine") {
    const std::string root = std::string(VORN_FIXTURES) + fixture + "/";
    CopyFolder(root + "config", config.path());
    h.reset();  // the old engine's hooks and shell go before the new one installs its own
    h = std::make_unique<THeadlessEngine>(root, config.path());
  }
  void SetUp() override { Start(); }

  TVornEngine& engine() { return h->engine; }
  const std::string& app() const { return h->AppText(); }

  void Down(char16_t ch) { h->KeyEvent(ch, true); h->Tick(); }
  void Up(char16_t ch) { h->KeyEvent(ch, false); h->Tick(); }
  void DownVk(uint16_t v) { h->KeyEvent(0, true, v); h->Tick(); }
  void UpVk(uint16_t v) { h->KeyEvent(0, false, v); h->Tick(); }
  // All keys pressed, then all released, in the order given.
  void Chord(const std::string& keys) {
    for (char c : keys) Down(static_cast<unsigned char>(c));
    for (char c : keys) Up(static_cast<unsigned char>(c));
  }
  void Type(const std::string& text) { h->TypeKeys(text); }
  void TapVk(uint16_t v) { DownVk(v); UpVk(v); }
  void Ticks(int n) { for (int i = 0; i < n; ++i) h->Tick(); }
  void ChordMode() { engine().SetChordMode(true, false); }

  TTempDir config;
  std::unique_ptr<THeadlessEngine> h;
};

}  // namespace vorn
