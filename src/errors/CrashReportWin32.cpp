// The crash report on Windows: an unhandled-exception filter, and a handler
// for abort() (which the C runtime ends the process with, no exception).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>

#include "common/WinText.h"
#include "errors/CrashReport.h"
#include "errors/CrashText.h"
#include "errors/ImageSymbols.h"

namespace vorn {

namespace {

constexpr int kMaxFrames = 64;

// Everything the handlers need is ready before a crash: the heap may be
// broken by then.
std::wstring ReportPath, TempPath;
std::string Prelude;
const TImageSymbols* ProgramSymbols = nullptr;
uintptr_t ProgramBase = 0;
bool Installed = false;
std::atomic<bool> Writing{false};
TCrashText Text;

const char* ExceptionName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "EXCEPTION_ACCESS_VIOLATION (invalid memory access)";
    case EXCEPTION_IN_PAGE_ERROR: return "EXCEPTION_IN_PAGE_ERROR (a page could not be read)";
    case EXCEPTION_STACK_OVERFLOW: return "EXCEPTION_STACK_OVERFLOW (stack overflow)";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "EXCEPTION_ILLEGAL_INSTRUCTION (illegal instruction)";
    case EXCEPTION_PRIV_INSTRUCTION: return "EXCEPTION_PRIV_INSTRUCTION (privileged instruction)";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "EXCEPTION_INT_DIVIDE_BY_ZERO (arithmetic error)";
    case EXCEPTION_INT_OVERFLOW: return "EXCEPTION_INT_OVERFLOW (arithmetic error)";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return "EXCEPTION_FLT_DIVIDE_BY_ZERO (arithmetic error)";
    case EXCEPTION_FLT_INVALID_OPERATION: return "EXCEPTION_FLT_INVALID_OPERATION (arithmetic error)";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "EXCEPTION_DATATYPE_MISALIGNMENT (misaligned data)";
    default: return nullptr;
  }
}

// One frame as the Linux report writes it: "module(function+0xoffset) [0xaddress]".
void PutFrame(uintptr_t address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(address - 1), &module);
  wchar_t wide[MAX_PATH];
  char name[MAX_PATH * 3];
  const DWORD n = module ? GetModuleFileNameW(module, wide, MAX_PATH) : 0;
  const int length = n ? WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), name, sizeof name, nullptr, nullptr) : 0;
  for (int i = 0; i < length; ++i)
    if (name[i] == '\\') name[i] = '/';  // paths as the rest of the program writes them
  Text.Put(length > 0 ? name : "??", length > 0 ? static_cast<size_t>(length) : 2);
  Text.Put("(");
  const uintptr_t base = reinterpret_cast<uintptr_t>(module);
  uintptr_t offset = 0;
  const char* function = base == ProgramBase ? ProgramSymbols->Find(address - 1 - base, offset) : nullptr;
  if (function) {
    Text.Put(function);
    Text.Put("+");
    Text.PutHex(offset + 1);
  } else {
    Text.Put("+");
    Text.PutHex(address - base);
  }
  Text.Put(") [");
  Text.PutHex(address);
  Text.Put("]\n");
}

// The frames above the faulting instruction, unwound from its context.
void PutStackOf(const CONTEXT& at) {
  CONTEXT context = at;
  PutFrame(context.Rip + 1);  // the faulting instruction itself
  for (int i = 1; i < kMaxFrames && context.Rip; ++i) {
    DWORD64 imageBase = 0;
    PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
    if (!function) {  // a leaf function: its return address is on top of the stack
      context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
      context.Rsp += 8;
    } else {
      void* handlerData = nullptr;
      DWORD64 establisher = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &establisher,
                       nullptr);
    }
    if (context.Rip) PutFrame(context.Rip);
  }
}

void PutCapturedStack() {
  void* frames[kMaxFrames];
  const int count = RtlCaptureStackBackTrace(0, kMaxFrames, frames, nullptr);
  for (int i = 0; i < count; ++i) PutFrame(reinterpret_cast<uintptr_t>(frames[i]));
}

void WriteReport(const char* what, const CONTEXT* context) {
  if (Writing.exchange(true)) return;
  Text.Clear();
  Text.Put("Vorn stopped on ");
  Text.Put(what);
  Text.Put(".\nGenerated on ");
  Text.PutUtcTime(std::time(nullptr));
  Text.Put(".\n");
  Text.Put(Prelude.data(), Prelude.size());
  Text.Put(context ? "Call stack at the exception\n" : "Call stack at the abort\n");
  if (context) PutStackOf(*context);
  else PutCapturedStack();
  Text.Put(kCrashReportEnd);
  HANDLE file = CreateFileW(TempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, Text.data(), static_cast<DWORD>(Text.size()), &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
  MoveFileExW(TempPath.c_str(), ReportPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  char unnamed[48] = "exception ";
  if (const char* name = ExceptionName(code)) {
    WriteReport(name, info->ContextRecord);
  } else {
    TCrashText hex;
    hex.PutHex(code);
    lstrcpynA(unnamed + 10, hex.data(), static_cast<int>(std::min<size_t>(hex.size() + 1, sizeof unnamed - 10)));
    WriteReport(unnamed, info->ContextRecord);
  }
  // The report tells the user at the next start; the process ends now, with
  // the exception's code as its exit code. The C runtime's own filter (the
  // one set before) only turns faults into signals, which Vorn does not use.
  return EXCEPTION_EXECUTE_HANDLER;
}

void OnAbort(int) {
  WriteReport("SIGABRT (aborted)", nullptr);
  // The runtime's own abort ends the process once this returns.
}

}  // namespace

void InstallCrashReportAt(const std::string& path) {
  ReportPath = WideFromUtf8(path);
  TempPath = WideFromUtf8(path + ".tmp");
  Prelude = CrashReportPrelude();
  if (Installed) return;
  Installed = true;
  ProgramBase = reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
  ProgramSymbols = &ImageSymbolsOf(GetModuleHandleW(nullptr));
  // A stack overflow leaves the filter this much room on the thread's stack.
  ULONG guarantee = 64 * 1024;
  SetThreadStackGuarantee(&guarantee);
  SetUnhandledExceptionFilter(&OnUnhandledException);
  std::signal(SIGABRT, &OnAbort);
}

}  // namespace vorn
