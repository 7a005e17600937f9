// A Win32 window with an EDIT control for the end-to-end tests under Wine.
// It writes the control's text to FILE (UTF-8) whenever it changes, and
// appends every key message the control receives to FILE.keys:
//   down|up VK typed|key [ctrl]
// "typed" for an event Vorn sent (its mark in the message's extra
// information), "key" for one from the keyboard.
//   vorn_win32_target --text FILE [--title TITLE] [--password] [--left X]
// --password: a single-line edit that shows dots (ES_PASSWORD).
// Prints "ready HWND" once its window is up.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/WinText.h"
#include "platform/win32/Win32KeyEvents.h"

namespace {

HWND gEdit = nullptr;
WNDPROC gEditProc = nullptr;
std::wstring gTextFile;
FILE* gKeys = nullptr;

void WriteText() {
  const int n = GetWindowTextLengthW(gEdit);
  std::wstring text(size_t(n) + 1, L'\0');
  GetWindowTextW(gEdit, text.data(), n + 1);
  text.resize(size_t(n));
  const std::string utf8 = vorn::Utf8FromWide(text);
  // Whole or not at all for a reader: written beside, then moved over.
  const std::wstring partial = gTextFile + L".part";
  if (FILE* f = _wfopen(partial.c_str(), L"wb")) {
    fwrite(utf8.data(), 1, utf8.size(), f);
    fclose(f);
    MoveFileExW(partial.c_str(), gTextFile.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
}

LRESULT CALLBACK EditProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) {
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    const bool typed = GetMessageExtraInfo() == LPARAM(vorn::VornInjectedMark);
    std::fprintf(gKeys, "%s %u %s%s\n", down ? "down" : "up", unsigned(wp), typed ? "typed" : "key",
                 GetKeyState(VK_CONTROL) < 0 ? " ctrl" : "");
    std::fflush(gKeys);
  }
  return CallWindowProcW(gEditProc, w, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) == EN_CHANGE) WriteText();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) SetFocus(gEdit);
      return 0;
    case WM_SIZE:
      MoveWindow(gEdit, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(w, msg, wp, lp);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring title = L"Vorn target";
  bool password = false;
  int left = 40;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--text" && i + 1 < argc) gTextFile = argv[++i];
    else if (a == L"--title" && i + 1 < argc) title = argv[++i];
    else if (a == L"--password") password = true;
    else if (a == L"--left" && i + 1 < argc) left = _wtoi(argv[++i]);
  }
  if (gTextFile.empty()) {
    std::fprintf(stderr, "usage: vorn_win32_target --text FILE [--title TITLE] [--password] [--left X]\n");
    return 2;
  }
  gKeys = _wfopen((gTextFile + L".keys").c_str(), L"ab");
  const HINSTANCE self = GetModuleHandleW(nullptr);
  WNDCLASSW cls{};
  cls.lpfnWndProc = &MainProc;
  cls.hInstance = self;
  cls.lpszClassName = L"VornTarget";
  RegisterClassW(&cls);
  HWND main = CreateWindowExW(0, L"VornTarget", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 40, 600, 300,
                              nullptr, nullptr, self, nullptr);
  const DWORD style = WS_CHILD | WS_VISIBLE | (password ? ES_PASSWORD | ES_AUTOHSCROLL
                                                        : ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN);
  gEdit = CreateWindowExW(0, L"EDIT", L"", style, 0, 0, 600, 300, main, nullptr, self, nullptr);
  gEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(gEdit, GWLP_WNDPROC, LONG_PTR(&EditProc)));
  WriteText();
  SetForegroundWindow(main);
  SetFocus(gEdit);
  std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(main)));
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
