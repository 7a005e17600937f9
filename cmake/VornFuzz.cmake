# Fuzz targets. Each target is one source file defining LLVMFuzzerTestOneInput.
# With VORN_FUZZ (clang) it becomes a libFuzzer program (`make fuzz`); without,
# a replay program that feeds it every file of its seed corpus, run by ctest,
# so the corpus stays a regression test on any compiler.
option(VORN_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)

if(VORN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORN_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
  endif()
  # Every library the targets link is instrumented for coverage.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# vorn_fuzz_target(NAME SOURCE CORPUS LIBS...)
function(vorn_fuzz_target name source corpus)
  set(_exe fuzz_${name})
  add_executable(${_exe} ${source})
  target_link_libraries(${_exe} PRIVATE vorn_fuzzsupport ${ARGN})
  if(VORN_FUZZ)
    target_link_options(${_exe} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${_exe} PRIVATE vorn_fuzzreplay)
    add_test(NAME fuzz_replay_${name} COMMAND ${_exe} ${corpus})
    set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
  endif()
  add_dependencies(fuzz_all ${_exe})
endfunction()
