#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "common/ConsoleProgram.h"
#include "common/WinText.h"

namespace vorn {

namespace {

// The console is the user's: its code page goes back as it was.
UINT gConsoleCodePage = 0;
void RestoreConsoleCodePage() { SetConsoleOutputCP(gConsoleCodePage); }

}  // namespace

std::vector<std::string> StartConsoleProgram(int argc, char** argv) {
  // Lines end in '\n' as on Linux, and a console shows the UTF-8 as text.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  gConsoleCodePage = GetConsoleOutputCP();
  if (gConsoleCodePage != 0 && gConsoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
    std::atexit(&RestoreConsoleCodePage);
  // argv holds the arguments in the narrow code page: ask for them in UTF-16.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

}  // namespace vorn
