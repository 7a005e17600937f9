// Exception classes shared by every unit of Vorn.
#pragma once
#include <stdexcept>
#include <string>

namespace vorn {

// Base of Vorn's own errors; className() names the class in error reports.
class EVorn : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  virtual const char* className() const noexcept { return "EVorn"; }
};

// A broken precondition inside the program (never bad input from a file).
class EAssertion : public EVorn {
public:
  EAssertion(const std::string& message, const std::string& unit)
      : EVorn(message + " (" + unit + ")"), fMessage(message), fUnit(unit) {}
  const char* className() const noexcept override { return "EAssertionFailed"; }
  const std::string& message() const noexcept { return fMessage; }
  const std::string& unit() const noexcept { return fUnit; }
private:
  std::string fMessage, fUnit;
};

// Bad data in a list file.
class EDataErr : public EVorn {
public:
  using EVorn::EVorn;
  const char* className() const noexcept override { return "EDataErr"; }
};

// A failed system query; the message names the routine and the system's text.
class ESysFuncs : public EVorn {
public:
  using EVorn::EVorn;
  const char* className() const noexcept override { return "ESysFuncs"; }
};

// A file that cannot be opened, read or written; the message names the path.
class EFileError : public EVorn {
public:
  using EVorn::EVorn;
  const char* className() const noexcept override { return "EFileError"; }
};

// A text that should be a number and is not.
class EConvertError : public EVorn {
public:
  using EVorn::EVorn;
  const char* className() const noexcept override { return "EConvertError"; }
};

// A syllable with five or more keys in one class; carries no message.
class EMissChord : public EVorn {
public:
  EMissChord() : EVorn("") {}
  const char* className() const noexcept override { return "EMissChord"; }
};

[[noreturn]] void AssertFail(const std::string& message, const std::string& unit);

}  // namespace vorn

#define VORN_ASSERT(cond, unit) \
  do { if (!(cond)) ::vorn::AssertFail("Assertion failure", (unit)); } while (0)
