// Any sequence of presses and releases of any key of a US keyboard, as a
// key script of vorn-selftest --keys plays it: the engine never throws or
// asserts, and at the end it holds no key the keyboard has let go (a key
// pressed under Ctrl is no chord key, so it may hold fewer); once every
// key is up, it holds none.
//
// Input: a first byte of options (bit 0: start in Chord Mode, bit 1: the
// engine's test mode, which asserts on a negative key count), then one
// byte per step: bit 7 down or up, the low bits a key of the table, or
// past its end a pause of that many 20 ms ticks. Events come in bursts of
// up to eight before the main loop runs, as fast typing gives them.
#include <filesystem>
#include <iterator>

#include "common/FileUtil.h"
#include "FuzzInput.h"
#include "session/HeadlessEngine.h"
#include "session/TempDir.h"
#include "engine/KeyClasses.h"
#include "keys/VirtualKeys.h"

using namespace vorn;

namespace {

struct TKey {
  char16_t ch;  // the unshifted character, 0 for a key without one
  uint16_t vk;
};

constexpr TKey kKeys[] = {
    {'a', 0}, {'b', 0}, {'c', 0}, {'d', 0}, {'e', 0}, {'f', 0}, {'g', 0}, {'h', 0}, {'i', 0},
    {'j', 0}, {'k', 0}, {'l', 0}, {'m', 0}, {'n', 0}, {'o', 0}, {'p', 0}, {'q', 0}, {'r', 0},
    {'s', 0}, {'t', 0}, {'u', 0}, {'v', 0}, {'w', 0}, {'x', 0}, {'y', 0}, {'z', 0}, {'0', 0},
    {'1', 0}, {'2', 0}, {'5', 0}, {'9', 0}, {';', 0}, {'\'', 0}, {',', 0}, {'.', 0}, {'/', 0},
    {'[', 0}, {']', 0}, {'\\', 0}, {'-', 0}, {'=', 0}, {'`', 0}, {' ', vk::Space},
    {8, vk::Back}, {9, vk::Tab}, {13, vk::Return}, {27, vk::Escape},
    {0, vk::LShift}, {0, vk::RShift}, {0, vk::LControl}, {0, vk::RControl}, {0, vk::Capital},
    {0, vk::Left}, {0, vk::Right}, {0, vk::Up}, {0, vk::Down}, {0, vk::Home}, {0, vk::End},
    {0, vk::Delete},
};
constexpr int kKeyCount = static_cast<int>(std::size(kKeys));
constexpr int kBurst = 8;

// The slot of the engine's held-key table a key is kept in, or -1 for a
// key it does not keep there.
int EngineSlot(const TKey& key) {
  if (IsShiftVk(key.vk)) return ShiftPseudoChar(key.vk);
  return key.ch != 0 ? key.ch & 0xFF : -1;
}

std::string Describe(const TKey& key) {
  if (key.ch > ' ') return std::string(1, static_cast<char>(key.ch));
  return "vk " + std::to_string(key.ch != 0 ? key.ch : key.vk);
}

struct TRun {
  THeadlessEngine& h;
  bool held[kKeyCount] = {};
  int pending = 0;

  void Event(int k, bool down) {
    if (pending == kBurst) Ticks(1);
    h.KeyEvent(kKeys[k].ch, down, kKeys[k].vk);
    held[k] = down;
    ++pending;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) h.Tick();
    pending = 0;
  }
  void CheckHeldKeys(const char* when) const {
    for (int k = 0; k < kKeyCount; ++k) {
      const int slot = EngineSlot(kKeys[k]);
      if (slot < 0) continue;
      FUZZ_CHECK(held[k] || !h.engine.State().held[static_cast<size_t>(slot)],
                 std::string(when) + ": the engine thinks " + Describe(kKeys[k]) + " is down");
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const std::string fixtures = VORN_FIXTURES "engine/";
  TTempDir config;
  CopyFolder(fixtures + "config", config.path());
  THeadlessEngine h(fixtures, config.path());
  h.engine.Start({.testMode = (options & 2) != 0});
  if (options & 1) h.engine.SetChordMode(true, false);

  TRun run{h};
  while (!in.empty()) {
    const uint8_t step = in.Byte();
    const int k = step & 0x7F;
    if (k < kKeyCount)
      run.Event(k, step & 0x80);
    else
      run.Ticks(k - kKeyCount + 1);
  }
  run.Ticks(20);  // the special-chord timer runs out
  run.CheckHeldKeys("at the end");

  for (int k = 0; k < kKeyCount; ++k)
    if (run.held[k]) run.Event(k, false);
  run.Ticks(20);
  run.CheckHeldKeys("with every key up");
  const int keysDown = h.engine.State().keysDown;
  FUZZ_CHECK(keysDown == 0, "every key is up, yet the engine counts " + std::to_string(keysDown) + " held");
  return 0;
}
