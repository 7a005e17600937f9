#include "session/HeadlessEngine.h"

#include "common/DebugLog.h"
#include "common/FileUtil.h"
#include "common/Utf8.h"
#include "keys/VirtualKeys.h"
#include "session/UsKeyLayout.h"

namespace vorn {

namespace {

constexpr int SpecialChordTicks = 10;  // 200 ms of 20 ms ticks

TSessionPorts MakePorts(THeadlessEngine& h) {
  TSessionPorts p;
  p.output = &h.output;
  p.windows = &h.windows;
  p.keyboard = &h.keyboard;
  p.hint = &h.hint;
  p.predHint = &h.predHint;
  // The shell port is this object's TRecordingEngineShell base. The hold and mapperFeed ports stay
  // null.
  p.shell = &h;
  p.pump = &h.pump;
  p.specialChordTimer = &h.specialChordTimer;
  p.scenarioHost = &h;
  p.keys = &h.keys;
  return p;
}

TSessionOptions MakeOptions(const std::string& programDir, const std::string& configDir,
                            const std::string& scenarioDir) {
  TSessionOptions o;
  o.folders = TDataFolders{programDir, configDir};
  // An empty scenarioDir falls back to the build's VORN_SCENARIO_DATA.
  o.scenarioDir = scenarioDir.empty() ? std::string(VORN_SCENARIO_DATA) : scenarioDir;
  return o;
}

}  // namespace

// Lower-case letters map to their upper-case code ('q' gives the code of 'Q'). Digits, space and
// the four listed control codes are their own code. Anything else is searched in vk 186–222
// against the US table. Upper-case letters find nothing there and give 0.
uint16_t UsVkOfChar(char16_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint16_t>(ch - 32);
  if ((ch >= '0' && ch <= '9') || ch == 8 || ch == 9 || ch == 13 || ch == 27 || ch == ' ') return ch;
  for (uint16_t vk = 186; vk <= 222; ++vk)
    if (UsKeyChar(vk, 0) == ch) return vk;
  return 0;
}

THeadlessEngine::THeadlessEngine(const std::string& programDir, const std::string& configDir,
                                 const std::string& scenarioDir)
    : session(MakePorts(*this), MakeOptions(programDir, configDir, scenarioDir)),
      replacer(session.textModel()),
      settings(session.settings()),
      engine(session.engine()),
      runner(session.runner()),
      fKeyLayout(UsKeyChar) {
  keys.UseLayout(&fKeyLayout);
  session.HearKeys();
  output.keys = &keys;
  // configDir is joined without a separator, so it must end with one.
  const std::string options = configDir + "options.ini";
  if (FileExists(options)) settings.ReadSettingsState(options);
  // Runs after the read so the file's values reach the popups and the pipe.
  Apply();
}

void THeadlessEngine::Apply() { session.Apply(); }

void THeadlessEngine::tmLogTimer() {
  if (LogEnabled) FlushLog(log);
}

std::vector<std::string> THeadlessEngine::LogSince(size_t line) const {
  if (line >= log.size()) return {};
  return std::vector<std::string>(log.begin() + static_cast<long>(line), log.end());
}

void THeadlessEngine::UseLayout(TKeyCharLookup layout) {
  // The pipe already holds a pointer to fKeyLayout, so replacing the object is enough to switch
  // its lookup.
  fKeyLayout = TFunctionLayout(layout);
}

uint16_t THeadlessEngine::VkOfChar(char16_t ch) const {
  // The US key is kept only when the active layout gives it the same character. Otherwise the
  // first vk from 1 to 255 whose layout character equals ch wins.
  if (const uint16_t v = UsVkOfChar(ch); v != 0 && fKeyLayout.KeyChar(v, v) == UsKeyChar(v, v)) return v;
  for (uint16_t v = 1; v < 256; ++v)
    if (fKeyLayout.KeyChar(v, v) == ch) return v;
  return 0;
}

void THeadlessEngine::KeyEvent(char16_t ch, bool down, uint16_t vk) {
  if (vk == 0) vk = VkOfChar(ch);
  // Modifier state follows both presses and releases. Caps Lock toggles on the press only.
  if (vk == vk::Shift || vk == vk::LShift || vk == vk::RShift) shiftHeld = down;
  if (vk == vk::Control || vk == vk::LControl || vk == vk::RControl) ctrlHeld = down;
  if (vk == vk::Capital && down) keyboard.capsLock = !keyboard.capsLock;
  // The scan code passed is the vk itself, which is what THeadlessKeyboard reads back.
  const bool swallowed = keys.KeyHeard(THeardKey{vk, vk, !down, !holdRefused});
  if (!swallowed) delivered.push_back({vk, down});
  // Only unswallowed presses without Ctrl type a character.
  if (swallowed || !down || ctrlHeld) return;
  char16_t c = fKeyLayout.KeyChar(vk, vk);
  // Lowered first because the layout gives letters upper-case, and Shift and Caps are applied
  // afterwards.
  if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  if (c == 0 || c == 27) return;
  if (c == 8) {
    Utf8DropLast(output.appText);
    return;
  }
  if (shiftHeld) c = UsShiftedChar(c);
  // Caps flips the case of letters after Shift, so Shift+Caps on 'a' gives 'A' and then back 'a'.
  if (keyboard.capsLock && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
  output.appText += c == 13 ? std::string("\n") : Utf8FromCodePoint(c);
}

void THeadlessEngine::Tick() {
  // The clock moves before the session runs, so the session sees the new time.
  clock.Advance(TKeyTick::IntervalMs);
  session.Tick();
  // The count restarts whenever the timer is off, so each start waits a full 10 ticks. After
  // firing, the count starts over.
  if (!specialChordTimer.enabled) {
    specialChordTicks = 0;
  } else if (++specialChordTicks >= SpecialChordTicks) {
    specialChordTicks = 0;
    engine.tmSpecialChordTimer();
  }
}

// The unshifted character of the US key that types c with Shift, or 0.
static char16_t UnshiftedKeyOf(char32_t c) {
  // '!' gives '1'. The u != c test keeps space, which shifts to itself, from counting as shifted.
  // A lower-case letter gives 0.
  if (c >= 'A' && c <= 'Z') return static_cast<char16_t>(c + 32);
  for (char16_t u = 32; u < 127; ++u)
    if (u != c && UsShiftedChar(u) == c && UsVkOfChar(u) != 0) return u;
  return 0;
}

void THeadlessEngine::TypeKeys(const std::string& text) {
  ForEachCodePoint(text, [this](char32_t c) {
    const char16_t shifted = UnshiftedKeyOf(c);
    const bool upper = shifted != 0;
    const char16_t key = upper ? shifted : static_cast<char16_t>(c);
    // 'A' becomes LShift down, 'a' down, 'a' up, LShift up, with a tick after each of the four
    // events.
    if (upper) {
      KeyEvent(0, true, vk::LShift);
      Tick();
    }
    KeyEvent(key, true);
    Tick();
    KeyEvent(key, false);
    Tick();
    if (upper) {
      KeyEvent(0, false, vk::LShift);
      Tick();
    }
  });
}

}  // namespace vorn
