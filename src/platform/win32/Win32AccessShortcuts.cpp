#include "platform/win32/Win32AccessShortcuts.h"

#include <atomic>
#include <cstdlib>
#include <exception>

namespace vorn {

namespace {

// The instance a crash or a console signal restores; its records stay
// readable without locks from the handler.
std::atomic<TWin32AccessShortcuts*> gActive{nullptr};

constexpr DWORD kHotKeyBits = 0x4 | 0x8;  // the shortcut itself and its confirmation

}  // namespace

TAccessRecords TSystemAccessSettings::Read() {
  TAccessRecords r;
  SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof r.sticky, &r.sticky, 0);
  SystemParametersInfoW(SPI_GETTOGGLEKEYS, sizeof r.toggle, &r.toggle, 0);
  SystemParametersInfoW(SPI_GETFILTERKEYS, sizeof r.filter, &r.filter, 0);
  return r;
}

void TSystemAccessSettings::Write(const TAccessRecords& records) {
  TAccessRecords r = records;
  SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof r.sticky, &r.sticky, 0);
  SystemParametersInfoW(SPI_SETTOGGLEKEYS, sizeof r.toggle, &r.toggle, 0);
  SystemParametersInfoW(SPI_SETFILTERKEYS, sizeof r.filter, &r.filter, 0);
}

TAccessRecords ShortcutsOff(const TAccessRecords& saved) {
  TAccessRecords r = saved;
  // A feature the user has on stays exactly as it is.
  if (!(r.sticky.dwFlags & SKF_STICKYKEYSON)) r.sticky.dwFlags &= ~kHotKeyBits;
  if (!(r.toggle.dwFlags & TKF_TOGGLEKEYSON)) r.toggle.dwFlags &= ~kHotKeyBits;
  if (!(r.filter.dwFlags & FKF_FILTERKEYSON)) r.filter.dwFlags &= ~kHotKeyBits;
  return r;
}

TWin32AccessShortcuts::TWin32AccessShortcuts(IAccessSettings& settings)
    : fSettings(settings), fSaved(settings.Read()) {}

TWin32AccessShortcuts::~TWin32AccessShortcuts() { Restore(); }

void TWin32AccessShortcuts::SwitchOff() {
  if (fSwitchedOff) return;
  fSettings.Write(ShortcutsOff(fSaved));
  fSwitchedOff = true;
  gActive.store(this);
  fPreviousFilter = SetUnhandledExceptionFilter(&OnUnhandledException);
  SetConsoleCtrlHandler(&OnConsoleSignal, TRUE);
  fPreviousTerminate = std::set_terminate(&OnTerminate);
}

void TWin32AccessShortcuts::Restore() {
  if (!fSwitchedOff) return;
  TWin32AccessShortcuts* self = this;
  gActive.compare_exchange_strong(self, nullptr);
  SetConsoleCtrlHandler(&OnConsoleSignal, FALSE);
  SetUnhandledExceptionFilter(fPreviousFilter);
  std::set_terminate(fPreviousTerminate);
  fSettings.Write(fSaved);
  fSwitchedOff = false;
}

void TWin32AccessShortcuts::RestoreForCrash() {
  if (TWin32AccessShortcuts* active = gActive.exchange(nullptr)) {
    active->fSettings.Write(active->fSaved);
    active->fSwitchedOff = false;
  }
}

LONG WINAPI TWin32AccessShortcuts::OnUnhandledException(EXCEPTION_POINTERS* info) {
  TWin32AccessShortcuts* active = gActive.load();
  const LPTOP_LEVEL_EXCEPTION_FILTER previous = active ? active->fPreviousFilter : nullptr;
  RestoreForCrash();
  // The crash report (or whoever came before) still has its say.
  return previous ? previous(info) : EXCEPTION_CONTINUE_SEARCH;
}

void TWin32AccessShortcuts::OnTerminate() {
  // An exception nobody caught: the process ends without unwinding.
  TWin32AccessShortcuts* active = gActive.load();
  const std::terminate_handler previous = active ? active->fPreviousTerminate : nullptr;
  RestoreForCrash();
  if (previous) previous();
  std::abort();
}

BOOL WINAPI TWin32AccessShortcuts::OnConsoleSignal(DWORD) {
  RestoreForCrash();
  return FALSE;  // the default handling (the end of the process) goes on
}

}  // namespace vorn
