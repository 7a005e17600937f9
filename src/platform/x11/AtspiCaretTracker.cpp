/*
 * Serves AT-SPI caret and focus events on the tracker's own GLib loop thread and keeps only the
 * last report, under a lock. Listen runs on that thread before its loop starts. It registers one
 * listener for caret moves and focus changes and returns the teardown that the thread runs after
 * the loop ends. Each event measures the caret of its source object and calls Report. CaretOf and
 * PasswordFieldIn can be called from any thread and answer only for the process that sent that
 * last report.
 */
#include "platform/x11/AtspiCaretTracker.h"

#include <atspi/atspi.h>

namespace vorn {

namespace {

// The top-left corner of the caret in screen coordinates; at the end of a
// text there is no character under it, so the one before it is measured.
bool CaretPosition(AtspiAccessible* acc, int& x, int& y) {
  AtspiText* text = atspi_accessible_get_text_iface(acc);
  if (!text) return false;
  bool found = false;
  gint offset = atspi_text_get_caret_offset(text, nullptr);
  if (offset >= 0) {
    AtspiRect* r = atspi_text_get_character_extents(text, offset, ATSPI_COORD_TYPE_SCREEN, nullptr);
    // An empty rectangle after the first character means the caret stands past the last character.
    // The character before it is measured instead, and x moves to its right edge: extents x=100,
    // width=8 give 108.
    if (r && r->width <= 0 && r->height <= 0 && offset > 0) {
      g_free(r);
      r = atspi_text_get_character_extents(text, offset - 1, ATSPI_COORD_TYPE_SCREEN, nullptr);
      if (r) r->x += r->width;
    }
    // A corner at or below 0,0 counts as no position, so such a report carries hasCaret false.
    if (r && (r->x > 0 || r->y > 0)) {
      x = r->x;
      y = r->y;
      found = true;
    }
    g_free(r);
  }
  g_object_unref(text);
  return found;
}

void OnCaretEvent(AtspiEvent* event, void* data) {
  auto* tracker = static_cast<TAtspiCaretTracker*>(data);
  AtspiAccessible* source = event->source;
  if (source) {
    const bool isFocusEvent = g_str_has_prefix(event->type, "object:state-changed:focused");
    // Caret moves always report. A focus change reports only on gaining focus (detail1 1), so a
    // loss of focus leaves the last report in place.
    if (!isFocusEvent || event->detail1 == 1) {
      int x = 0, y = 0;
      const bool has = CaretPosition(source, x, y);
      const bool password = atspi_accessible_get_role(source, nullptr) == ATSPI_ROLE_PASSWORD_TEXT;
      tracker->Report(pid_t(atspi_accessible_get_process_id(source, nullptr)), has, x, y, password);
    }
  }
  // The callback owns each event and frees it on every path, including a sourceless one.
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

}  // namespace

// Being the last member, the thread starts only after the state fields are initialised, so an
// early event finds them ready.
TAtspiCaretTracker::TAtspiCaretTracker() : fThread([this] { return Listen(); }) {}

TAtspiCaretTracker::~TAtspiCaretTracker() = default;

std::function<void()> TAtspiCaretTracker::Listen() {
  // Without an accessibility bus libatspi's further calls would abort the
  // process; the loop then only waits for the end.
  if (atspi_init() < 0 || !atspi_get_a11y_bus()) return [] {
    if (atspi_is_initialized()) atspi_exit();
  };
  // The listener is served by the context the loop thread made its default, not by the global one.
  atspi_set_main_context(g_main_context_get_thread_default());
  AtspiEventListener* listener = atspi_event_listener_new(&OnCaretEvent, this, nullptr);
  atspi_event_listener_register(listener, "object:text-caret-moved", nullptr);
  atspi_event_listener_register(listener, "object:state-changed:focused", nullptr);
  return [listener] {
    atspi_event_listener_deregister(listener, "object:text-caret-moved", nullptr);
    atspi_event_listener_deregister(listener, "object:state-changed:focused", nullptr);
    g_object_unref(listener);
    atspi_exit();
  };
}

void TAtspiCaretTracker::Report(pid_t pid, bool hasCaret, int x, int y, bool passwordField) {
  std::lock_guard<std::mutex> guard(fLock);
  fPid = pid;
  fPasswordField = passwordField;
  fHasCaret = hasCaret;
  fX = x;
  fY = y;
}

bool TAtspiCaretTracker::CaretOf(pid_t pid, int& x, int& y) const {
  std::lock_guard<std::mutex> guard(fLock);
  if (!fHasCaret || pid <= 0 || pid != fPid) return false;
  x = fX;
  y = fY;
  return true;
}

bool TAtspiCaretTracker::PasswordFieldIn(pid_t pid) const {
  std::lock_guard<std::mutex> guard(fLock);
  return fPasswordField && pid > 0 && pid == fPid;
}

}  // namespace vorn
