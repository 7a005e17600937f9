// Small questions about other programs' windows, asked from any thread.
#pragma once
#include <windows.h>

#include <string>

namespace vorn {

constexpr size_t MaxTitleChars = 512;

// UTF-8, at most MaxTitleChars characters; "" for none.
std::string WindowTitle(HWND window);
// The control with the keyboard focus in the thread in front (nullptr when none).
HWND FocusedControl();
// An edit control that shows its text as dots.
bool IsPasswordEdit(HWND control);
// The screen is locked or another desktop (a secure one: UAC, Ctrl+Alt+Del) takes the input.
bool InputDesktopIsElsewhere();

}  // namespace vorn
