#include "platform/ibus/IBusWindowQueries.h"

#include <ibus.h>

#include <utility>

#include "common/Utf8.h"

namespace vorn {

namespace {

constexpr size_t MaxTitleChars = 512;

}  // namespace

void TIBusWindowQueries::FocusIn(const std::string& client) {
  fClient = client;
  fChanged = true;
}

void TIBusWindowQueries::FocusOut() {
  fClient.clear();
  // The next field says its own purpose; until then none is secret.
  fSecret = false;
  fChanged = true;
}

void TIBusWindowQueries::ContentType(uint32_t purpose) {
  fSecret = purpose == IBUS_INPUT_PURPOSE_PASSWORD || purpose == IBUS_INPUT_PURPOSE_PIN;
}

void TIBusWindowQueries::CursorAt(int x, int y, int w, int h) {
  // A client that knows no caret says so with an empty rectangle at 0, 0.
  if (x == 0 && y == 0 && w == 0 && h == 0) return;
  fCaretX = x;
  fCaretY = y;
}

std::string TIBusWindowQueries::GetForegroundTitle() {
  return fClient.empty() ? UnnamedTitle : Utf8Substr(fClient, 0, MaxTitleChars);
}

bool TIBusWindowQueries::CheckFocusChange() { return std::exchange(fChanged, false); }

void TIBusWindowQueries::GetCaretScreenPos(int& x, int& y) {
  x = fCaretX;
  y = fCaretY;
}

}  // namespace vorn
