/*
 * Defines a GObject subclass of IBusEngine whose instances carry a pointer to an IIBusEngineEvents
 * listener, and forwards each overridden IBus engine method to that listener. NewVornIBusEngine
 * builds the instance through g_object_new and only then sets the listener. Every callback fetches
 * the listener with EventsOf and does nothing while it is null. OnDestroy clears the pointer
 * before calling Gone, so nothing reaches the listener afterwards, then chains to the parent
 * class.
 */
#include "platform/ibus/VornIBusEngine.h"

namespace {

using vorn::IIBusEngineEvents;

// parent must stay the first member: the callbacks cast IBusEngine* and IBusObject* straight to
// VornIBusEngine*.
struct VornIBusEngine {
  IBusEngine parent;
  IIBusEngineEvents* events;
};

struct VornIBusEngineClass {
  IBusEngineClass parent;
};

// Generates vorn_ibus_engine_get_type and vorn_ibus_engine_parent_class from the class_init and
// init functions below.
G_DEFINE_TYPE(VornIBusEngine, vorn_ibus_engine, IBUS_TYPE_ENGINE)

IIBusEngineEvents* EventsOf(IBusEngine* engine) { return reinterpret_cast<VornIBusEngine*>(engine)->events; }

gboolean OnProcessKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state) {
  IIBusEngineEvents* events = EventsOf(engine);
  // Without a listener the key is reported unhandled, so IBus hands it on to the application.
  return events && events->KeyEvent(engine, keyval, keycode, state);
}

void OnFocusIn(IBusEngine* engine) {
  if (IIBusEngineEvents* events = EventsOf(engine)) events->FocusIn(engine, "");
}

void OnFocusInId(IBusEngine* engine, const gchar*, const gchar* client) {
  // A null client name becomes empty, the same as a focus_in without an id.
  if (IIBusEngineEvents* events = EventsOf(engine)) events->FocusIn(engine, client ? client : "");
}

void OnFocusOut(IBusEngine* engine) {
  if (IIBusEngineEvents* events = EventsOf(engine)) events->FocusOut(engine);
}

void OnFocusOutId(IBusEngine* engine, const gchar*) { OnFocusOut(engine); }

void OnReset(IBusEngine* engine) {
  if (IIBusEngineEvents* events = EventsOf(engine)) events->Reset(engine);
}

void OnSetContentType(IBusEngine* engine, guint purpose, guint) {
  if (IIBusEngineEvents* events = EventsOf(engine)) events->ContentType(engine, purpose);
}

void OnSetCursorLocation(IBusEngine* engine, gint x, gint y, gint w, gint h) {
  if (IIBusEngineEvents* events = EventsOf(engine)) events->CursorAt(engine, x, y, w, h);
}

void OnPropertyActivate(IBusEngine* engine, const gchar* name, guint) {
  if (IIBusEngineEvents* events = EventsOf(engine)) events->PropertyActivate(engine, name);
}

void OnDestroy(IBusObject* object) {
  auto* self = reinterpret_cast<VornIBusEngine*>(object);
  // Clearing the pointer first means a callback fired from inside Gone, or a second destroy, finds
  // no listener.
  if (IIBusEngineEvents* events = self->events) {
    self->events = nullptr;
    events->Gone(&self->parent);
  }
  IBUS_OBJECT_CLASS(vorn_ibus_engine_parent_class)->destroy(object);
}

void vorn_ibus_engine_class_init(VornIBusEngineClass* klass) {
  IBusEngineClass* engine = IBUS_ENGINE_CLASS(klass);
  engine->process_key_event = OnProcessKeyEvent;
  engine->focus_in = OnFocusIn;
  engine->focus_in_id = OnFocusInId;
  engine->focus_out = OnFocusOut;
  engine->focus_out_id = OnFocusOutId;
  // Another engine chosen: this one hears nothing until chosen again.
  engine->disable = OnFocusOut;
  engine->reset = OnReset;
  engine->set_content_type = OnSetContentType;
  engine->set_cursor_location = OnSetCursorLocation;
  engine->property_activate = OnPropertyActivate;
  IBUS_OBJECT_CLASS(klass)->destroy = OnDestroy;
}

void vorn_ibus_engine_init(VornIBusEngine* self) { self->events = nullptr; }

}  // namespace

namespace vorn {

IBusEngine* NewVornIBusEngine(const char* engineName, const char* objectPath, GDBusConnection* connection,
                              IIBusEngineEvents& events) {
  // With a focus id IBus names the kind of client that has the focus.
  auto* engine = static_cast<VornIBusEngine*>(g_object_new(vorn_ibus_engine_get_type(), "engine-name", engineName,
                                                           "object-path", objectPath, "connection", connection,
                                                           "has-focus-id", TRUE, nullptr));
  // Set only after construction: anything IBus calls during g_object_new finds a null listener.
  engine->events = &events;
  return &engine->parent;
}

}  // namespace vorn
