# What the core does through the operating system lives in one unit per
# concern, NamePosix.cpp beside NameWin32.cpp (tests: NamePosixTest.cpp); the build takes the one for
# its target and leaves the other out.
function(vorn_platform_sources var)
  set(_list ${${var}})
  if(WIN32)
    list(FILTER _list EXCLUDE REGEX "Posix(Test)?\\.cpp$")
  else()
    list(FILTER _list EXCLUDE REGEX "Win32(Test)?\\.cpp$")
  endif()
  set(${var} ${_list} PARENT_SCOPE)
endfunction()
