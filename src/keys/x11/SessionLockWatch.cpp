#include "keys/x11/SessionLockWatch.h"

#include <gio/gio.h>

#include <cstdlib>

namespace vorn {

namespace {

struct TService {
  const char* name;
  const char* path;
};

constexpr TService kServices[2] = {{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
                                   {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"}};

struct TReportTo {
  TSessionLockWatch* watch;
  int service;
};

void ReportValue(const TReportTo& to, GVariant* value) {
  if (value && g_variant_is_of_type(value, G_VARIANT_TYPE("(b)"))) {
    gboolean active = FALSE;
    g_variant_get(value, "(b)", &active);
    to.watch->Report(to.service, active);
  }
}

void OnActiveChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                     gpointer data) {
  ReportValue(*static_cast<TReportTo*>(data), parameters);
}

void OnGetActive(GObject* source, GAsyncResult* result, gpointer data) {
  // A desktop without this service answers with an error: nothing is locked.
  GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
  ReportValue(*static_cast<TReportTo*>(data), value);
  if (value) g_variant_unref(value);
}

}  // namespace

TSessionLockWatch::TSessionLockWatch()
    : fContext(g_main_context_new()), fLoop(g_main_loop_new(static_cast<GMainContext*>(fContext), FALSE)),
      fThread([this] { Run(); }) {}

TSessionLockWatch::~TSessionLockWatch() {
  g_main_context_invoke(
      static_cast<GMainContext*>(fContext),
      [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      fLoop);
  fThread.join();
  g_main_loop_unref(static_cast<GMainLoop*>(fLoop));
  g_main_context_unref(static_cast<GMainContext*>(fContext));
}

void TSessionLockWatch::Run() {
  auto* context = static_cast<GMainContext*>(fContext);
  g_main_context_push_thread_default(context);
  TReportTo targets[2] = {{this, 0}, {this, 1}};
  guint subscriptions[2] = {0, 0};
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  GDBusConnection* bus = nullptr;
  if (address && *address) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus) {
    for (int i = 0; i < 2; ++i) {
      const TService& s = kServices[i];
      subscriptions[i] = g_dbus_connection_signal_subscribe(bus, s.name, s.name, "ActiveChanged", s.path, nullptr,
                                                            G_DBUS_SIGNAL_FLAGS_NONE, &OnActiveChanged, &targets[i],
                                                            nullptr);
      g_dbus_connection_call(bus, s.name, s.path, s.name, "GetActive", nullptr, G_VARIANT_TYPE("(b)"),
                             G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &OnGetActive, &targets[i]);
    }
  }
  g_main_loop_run(static_cast<GMainLoop*>(fLoop));
  if (bus) {
    for (guint id : subscriptions) g_dbus_connection_signal_unsubscribe(bus, id);
    g_object_unref(bus);
  }
  g_main_context_pop_thread_default(context);
}

}  // namespace vorn
