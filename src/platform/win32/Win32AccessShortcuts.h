// The accessibility shortcuts of Windows (Shift five times for Sticky Keys,
// Num Lock held for Toggle Keys, right Shift held for Filter Keys) would go
// off while chords are held and tapped. Each is switched off while Vorn runs
// when its feature is off, and the records read at start are written back at
// exit, also when Vorn ends on an unhandled exception (a crash or a C++
// exception nobody caught) or a console signal.
#pragma once
#include <windows.h>

#include <exception>

namespace vorn {

struct TAccessRecords {
  STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
  TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
  FILTERKEYS filter{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
};

// Where the records are read and written (SystemParametersInfoW; tests give their own).
class IAccessSettings {
public:
  virtual ~IAccessSettings() = default;
  virtual TAccessRecords Read() = 0;
  virtual void Write(const TAccessRecords& records) = 0;
};

class TSystemAccessSettings : public IAccessSettings {
public:
  TAccessRecords Read() override;
  // Not saved to the user's profile: in effect until restored or log-off.
  void Write(const TAccessRecords& records) override;
};

// The records with each shortcut off whose feature is off.
TAccessRecords ShortcutsOff(const TAccessRecords& saved);

class TWin32AccessShortcuts {
public:
  // Reads the records; one instance at a time restores on a crash.
  explicit TWin32AccessShortcuts(IAccessSettings& settings);
  ~TWin32AccessShortcuts();  // restores
  TWin32AccessShortcuts(const TWin32AccessShortcuts&) = delete;
  TWin32AccessShortcuts& operator=(const TWin32AccessShortcuts&) = delete;

  void SwitchOff();
  void Restore();
  const TAccessRecords& Saved() const { return fSaved; }

private:
  static LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info);
  static BOOL WINAPI OnConsoleSignal(DWORD signal);
  static void OnTerminate();
  static void RestoreForCrash();

  IAccessSettings& fSettings;
  TAccessRecords fSaved;
  bool fSwitchedOff = false;
  LPTOP_LEVEL_EXCEPTION_FILTER fPreviousFilter = nullptr;
  std::terminate_handler fPreviousTerminate = nullptr;
};

}  // namespace vorn
