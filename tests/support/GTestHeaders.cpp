// The translation unit that builds the test programs' shared precompiled
// header (cmake/VornTestPch.cmake); the header itself is all it holds.
