/*
 * Answers the engine's port calls from the facts the inbox last holds. Typing is posted to the
 * inbox and runs later on the session.
 */
#include "platform/wayland/WaylandPorts.h"

#include "platform/wayland/InputMethodSession.h"

namespace vorn {

std::string TWaylandTextOutput::SendInputText(const std::string& text, bool) {
  if (!fInbox.Facts().FieldActive()) return text;
  // The text is copied into the posted call, since it runs after this returns.
  fInbox.Post([text](TInputMethodSession& session, uint32_t nowMs) { session.Type(text, nowMs); });
  return "";
}

std::string TWaylandWindowQueries::GetForegroundTitle() { return fInbox.Facts().FieldActive() ? FieldTitle : ""; }

bool TWaylandWindowQueries::CheckFocusChange() {
  const uint32_t now = fInbox.Facts().FocusCount();
  // The first call sees a change as soon as any focus has been counted; with a count of 3 and 2
  // seen it returns true, then false.
  if (now == fFocusSeen) return false;
  fFocusSeen = now;
  return true;
}

bool TWaylandWindowQueries::DesktopSaysPassword() { return fInbox.Facts().FieldSecret(); }

char16_t TWaylandKeyboardState::ShiftedChar(const TKeyPress& key) {
  const auto keymap = fInbox.Facts().CurrentKeymap();
  // Before any keymap arrives, every key answers 0.
  return keymap ? keymap->ShiftedChar(key.scanCode) : 0;
}

bool TWaylandKeyboardState::CapsLockOn() { return fInbox.Facts().CapsLockOn(); }

}  // namespace vorn
