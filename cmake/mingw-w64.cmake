# CMake toolchain for Windows x86-64 with MinGW-w64, libraries from the sysroot
# that scripts/windows-sysroot builds; tests run under Wine through scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: the win32 one has no std::thread or std::mutex in GCC 12.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Same default as scripts/windows-sysroot; try_compile projects get it passed on.
if(NOT VORN_WINDOWS_SYSROOT)
  if(DEFINED ENV{VORN_WINDOWS_SYSROOT})
    set(VORN_WINDOWS_SYSROOT "$ENV{VORN_WINDOWS_SYSROOT}")
  elseif(DEFINED ENV{VORN_WINDOWS_CACHE})
    set(VORN_WINDOWS_SYSROOT "$ENV{VORN_WINDOWS_CACHE}/sysroot")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(VORN_WINDOWS_SYSROOT "$ENV{XDG_CACHE_HOME}/vorn/windows/sysroot")
  else()
    set(VORN_WINDOWS_SYSROOT "$ENV{HOME}/.cache/vorn/windows/sysroot")
  endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORN_WINDOWS_SYSROOT)

# find_package searches "/" of each root when cross compiling: the sysroot's
# lib/cmake packages (GTest, benchmark, pugixml) are found from this alone.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${VORN_WINDOWS_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without -static the posix model needs libwinpthread-1.dll beside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# PCRE2 is built static: without this its users look for __imp_ symbols.
set(CMAKE_C_FLAGS_INIT -DPCRE2_STATIC)
set(CMAKE_CXX_FLAGS_INIT -DPCRE2_STATIC)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")

# The sysroot's .pc files hold absolute paths; never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${VORN_WINDOWS_SYSROOT}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
