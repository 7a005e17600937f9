/*
 * On the watch's GLib thread, subscribes to ActiveChanged of two screensaver services and asks
 * each once for its current state. Both callbacks get the matching fTargets entry, so every answer
 * reaches Report with its own service index, and Locked is true when either service says active.
 * The returned teardown unsubscribes and drops the connection.
 */
#include "platform/x11/SessionLockWatch.h"

#include <gio/gio.h>

#include <array>
#include <cstdlib>

namespace vorn {

namespace {

struct TService {
  const char* name;
  const char* path;
};

constexpr TService kServices[2] = {{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
                                   {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"}};

void ReportValue(const TSessionLockWatch::TReportTo& to, GVariant* value) {
  // A reply or signal whose body is not a single boolean is ignored, and the last state stays.
  if (value && g_variant_is_of_type(value, G_VARIANT_TYPE("(b)"))) {
    gboolean active = FALSE;
    g_variant_get(value, "(b)", &active);
    to.watch->Report(to.service, active);
  }
}

void OnActiveChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                     gpointer data) {
  ReportValue(*static_cast<TSessionLockWatch::TReportTo*>(data), parameters);
}

void OnGetActive(GObject* source, GAsyncResult* result, gpointer data) {
  // A desktop without this service answers with an error: nothing is locked.
  GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
  ReportValue(*static_cast<TSessionLockWatch::TReportTo*>(data), value);
  if (value) g_variant_unref(value);
}

}  // namespace

TSessionLockWatch::TSessionLockWatch() : fThread([this] { return Watch(); }) {}

TSessionLockWatch::~TSessionLockWatch() = default;

std::function<void()> TSessionLockWatch::Watch() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // With the address unset or empty, no bus is fetched and Watch returns nothing to undo, so
  // Locked stays false.
  GDBusConnection* bus = address && *address ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr;
  if (!bus) return nullptr;
  std::array<guint, 2> subscriptions{};
  for (int i = 0; i < 2; ++i) {
    const TService& s = kServices[i];
    subscriptions[i] = g_dbus_connection_signal_subscribe(bus, s.name, s.name, "ActiveChanged", s.path, nullptr,
                                                          G_DBUS_SIGNAL_FLAGS_NONE, &OnActiveChanged, &fTargets[i],
                                                          nullptr);
    // NO_AUTO_START keeps the call from launching a service that is not running; the reply arrives
    // later, on this thread.
    g_dbus_connection_call(bus, s.name, s.path, s.name, "GetActive", nullptr, G_VARIANT_TYPE("(b)"),
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &OnGetActive, &fTargets[i]);
  }
  // The bus and the subscription ids are copied into the teardown so that it can run after Watch
  // has returned and the loop has ended.
  return [bus, subscriptions] {
    for (guint id : subscriptions) g_dbus_connection_signal_unsubscribe(bus, id);
    g_object_unref(bus);
  };
}

}  // namespace vorn
