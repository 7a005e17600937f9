/*
 * Builds the Windows back end in a fixed order: the layout is handed to the pipe, the
 * accessibility records are read, the hooks start, and the shortcuts are switched off last. A hook
 * start that fails therefore leaves the system settings untouched.
 */
#include "platform/win32/Win32Backend.h"

#include "common/WinText.h"

namespace vorn {

TWin32Backend::TWin32Backend(TKeyPipe& keys, IAccessSettings* access) : fKeys(keys) {
  fKeys.UseLayout(&fLayout);
  fAccess = std::make_unique<TWin32AccessShortcuts>(access ? *access : fSystemAccess);
  try {
    fHooks = std::make_unique<TWin32HookThread>(fKeys, fSecret, fWindows, fLocked);
  } catch (...) {
    // The pipe outlives this object, so it must not keep a layout that is about to be destroyed.
    fKeys.UseLayout(nullptr);
    throw;
  }
  fAccess->SwitchOff();
}

TWin32Backend::~TWin32Backend() {
  // The hooks stop before the layout leaves the pipe, so the hook thread cannot still be reading
  // it.
  StopHearing("");
  fKeys.UseLayout(nullptr);
  fAccess->Restore();
}

void TWin32Backend::KeepAlive() {
  if (!fHooks) return;
  fHooks->Heartbeat();
  // The let-go callback runs here, on the caller's thread.
  if (fHooks->TakeLetGo() && fLetGo) fLetGo();
}

std::string TWin32Backend::StopHearing(const std::string& productName) {
  if (!fHooks) return "";
  const DWORD error = fHooks->Stop();
  fHooks.reset();
  if (error == 0) return "";
  if (error == ERROR_INVALID_HOOK_HANDLE) return productName + " stopped because of high CPU load.";
  return WinErrorText(error);
}

}  // namespace vorn
