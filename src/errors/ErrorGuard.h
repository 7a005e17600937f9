// No error crosses Qt's event loop: every handler Qt calls runs through
// Guarded, which logs and reports what escaped, and the program goes on.
#pragma once
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

class QWidget;

namespace vorn {

// The window the report dialog belongs to (the options window).
void SetErrorOwner(QWidget* owner);
// Logs the error and shows the report dialog; an error raised while a
// report is on screen (a timer failing on every tick) is only logged.
void ReportError(const std::exception& error);

// A handler may take the signal's arguments or none.
template <class F>
auto Guarded(F handler) {
  return [handler = std::move(handler)](auto&&... args) {
    try {
      if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
        handler(std::forward<decltype(args)>(args)...);
      else
        handler();
    } catch (const std::exception& e) {
      ReportError(e);
    } catch (...) {
      ReportError(std::runtime_error("An error of unknown kind"));
    }
  };
}

}  // namespace vorn
