#include "platform/win32/Win32TextOutput.h"

#include <algorithm>

#include "common/Utf8.h"
#include "platform/win32/Win32KeyEvents.h"

namespace vorn {

namespace {

// The modifiers a held key of the user's would add to our virtual keys
// (Shift+Tab goes back, Ctrl+Backspace deletes a word).
constexpr uint16_t kModifiers[] = {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL};

INPUT UnicodeInput(char16_t unit, bool isUp) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = unit;
  in.ki.dwFlags = KEYEVENTF_UNICODE | (isUp ? KEYEVENTF_KEYUP : 0);
  in.ki.dwExtraInfo = VornInjectedMark;
  return in;
}

uint16_t VirtualKeyOf(char16_t c) {
  switch (c) {
    case u'\b': return VK_BACK;
    case u'\t': return VK_TAB;
    case u'\r':
    case u'\n': return VK_RETURN;
    default: return 0;
  }
}

bool IsHighSurrogateInput(const INPUT& in) {
  return (in.ki.dwFlags & KEYEVENTF_UNICODE) && in.ki.wScan >= 0xD800 && in.ki.wScan <= 0xDBFF;
}

}  // namespace

std::vector<INPUT> TextInputs(const std::string& text, bool asVirtualKeys) {
  std::vector<INPUT> inputs;
  const std::u16string units = Utf8ToUtf16(text);
  inputs.reserve(units.size() * 2);
  for (char16_t c : units) {
    uint16_t vk = VirtualKeyOf(c);
    if (!vk && asVirtualKeys) vk = c;
    if (vk) {
      const uint32_t scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
      inputs.push_back(MarkedKeyInput(vk, scan, false));
      inputs.push_back(MarkedKeyInput(vk, scan, true));
    } else {
      inputs.push_back(UnicodeInput(c, false));
      inputs.push_back(UnicodeInput(c, true));
    }
  }
  return inputs;
}

std::vector<size_t> InputBatches(const std::vector<INPUT>& inputs, size_t maxEvents) {
  std::vector<size_t> batches;
  size_t start = 0;
  while (start < inputs.size()) {
    size_t end = std::min(inputs.size(), start + maxEvents);
    // Cut after a release only, and not after a high surrogate's: half a
    // character or a key left down would be typed otherwise.
    while (end < inputs.size() && end > start + 1 &&
           (!(inputs[end - 1].ki.dwFlags & KEYEVENTF_KEYUP) || IsHighSurrogateInput(inputs[end - 1])))
      --end;
    batches.push_back(end - start);
    start = end;
  }
  return batches;
}

std::string TWin32TextOutput::SendInputText(const std::string& text, bool asVirtualKeys) {
  std::vector<INPUT> inputs = TextInputs(text, asVirtualKeys);
  if (inputs.empty()) return "";
  // Modifiers the user holds are let up around our keys and put back after.
  std::vector<uint16_t> held;
  for (uint16_t m : kModifiers)
    if (GetAsyncKeyState(m) & 0x8000) held.push_back(m);
  std::vector<INPUT> all;
  all.reserve(inputs.size() + 2 * held.size());
  for (uint16_t m : held) all.push_back(MarkedKeyInput(m, MapVirtualKeyW(m, MAPVK_VK_TO_VSC), true));
  all.insert(all.end(), inputs.begin(), inputs.end());
  for (uint16_t m : held) all.push_back(MarkedKeyInput(m, MapVirtualKeyW(m, MAPVK_VK_TO_VSC), false));
  // A refused batch is not typed; what Windows refuses is not ours to retry.
  size_t at = 0;
  for (size_t n : InputBatches(all, BatchEvents)) {
    SendInput(static_cast<UINT>(n), all.data() + at, sizeof(INPUT));
    at += n;
  }
  return "";
}

}  // namespace vorn
