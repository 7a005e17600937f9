/*
 * Connects the program to the IBus daemon as an input-method engine and routes calls both ways
 * between them. The constructor connects to the bus, sets up a factory that makes engines on
 * request, registers the component when the daemon does not know the engine yet, and claims the
 * component's bus name; a failure at any step releases what was taken and throws. The factory's
 * engines call back into the event methods, which pass keys to the intake and focus, content type
 * and caret to the window queries. The field and panel methods write to fFocused, the engine that
 * last gained the focus.
 */
#include "platform/ibus/IBusBackend.h"

#include <string>

#include "common/VornCommon.h"
#include "platform/ibus/VornIBusEngine.h"

namespace vorn {

TIBusBackend::TIBusBackend(IKeySink& sink, std::function<void()> busGone)
    : fSink(sink), fBusGone(std::move(busGone)) {
  // Sets up IBus's object types before the bus below is made.
  ibus_init();
  // ref_sink makes the floating reference one this object owns; Release drops it with
  // g_object_unref.
  fBus = IBUS_BUS(g_object_ref_sink(ibus_bus_new()));
  if (!ibus_bus_is_connected(fBus)) {
    // A constructor that throws never reaches the destructor, so what was taken so far is released
    // here.
    Release();
    throw EBackEndUnavailable("cannot reach the IBus daemon (is IBus the desktop's input method, and ibus-daemon running?)");
  }
  // Each handler is given this as its data, so Release can disconnect all of them by that data
  // alone.
  g_signal_connect(fBus, "disconnected", G_CALLBACK(&TIBusBackend::OnDisconnected), this);
  fFactory = IBUS_FACTORY(g_object_ref_sink(ibus_factory_new(ibus_bus_get_connection(fBus))));
  g_signal_connect(fFactory, "create-engine", G_CALLBACK(&TIBusBackend::OnCreateEngine), this);
  // Installed, the daemon knows the engine from its component file; run from
  // a build, Vorn tells it.
  if (!EngineKnown()) RegisterComponent();
  // With DO_NOT_QUEUE the request fails at once, rather than waiting, while another connection
  // owns the name. Both owner replies count as success.
  const guint reply = ibus_bus_request_name(fBus, ComponentName, IBUS_BUS_NAME_FLAG_DO_NOT_QUEUE);
  if (reply != IBUS_BUS_REQUEST_NAME_REPLY_PRIMARY_OWNER && reply != IBUS_BUS_REQUEST_NAME_REPLY_ALREADY_OWNER) {
    Release();
    throw EBackEndUnavailable("another program serves Vorn's IBus engine already");
  }
  // The sink reads the layout from the intake only once every step has succeeded. The destructor
  // hands it nullptr before Release, so the sink never keeps a pointer to the intake once it is
  // gone.
  fSink.UseLayout(&fIntake);
}

TIBusBackend::~TIBusBackend() {
  fSink.UseLayout(nullptr);
  Release();
}

void TIBusBackend::Release() {
  if (fFactory) {
    // Disconnected first, so that no handler of ours runs while the factory is destroyed.
    g_signal_handlers_disconnect_by_data(fFactory, this);
    // Destroys the engines it made; each says it is gone.
    ibus_object_destroy(IBUS_OBJECT(fFactory));
    g_object_unref(fFactory);
    fFactory = nullptr;
  }
  if (fBus) {
    g_signal_handlers_disconnect_by_data(fBus, this);
    g_object_unref(fBus);
    fBus = nullptr;
  }
}

bool TIBusBackend::EngineKnown() {
  const gchar* names[] = {EngineName, nullptr};
  IBusEngineDesc** found = ibus_bus_get_engines_by_names(fBus, names);
  // The reply is a null-terminated array, and the engine is known when it has at least one entry.
  // The entries and the array are freed whether or not anything was found.
  const bool known = found && found[0];
  for (IBusEngineDesc** desc = found; desc && *desc; ++desc) g_object_unref(*desc);
  g_free(found);
  return known;
}

void TIBusBackend::RegisterComponent() {
  IBusComponent* component = IBUS_COMPONENT(g_object_ref_sink(ibus_component_new_varargs(
      "name", ComponentName, "description", "Vorn: chord typing and word completion", "license", "GPL-3+",
      "author", "Vorn developers", "textdomain", "vorn", nullptr)));
  ibus_component_add_engine(component, ibus_engine_desc_new_varargs(
      "name", EngineName, "longname", "Vorn", "description", "Chord typing and word completion", "language", "en",
      "license", "GPL-3+", "author", "Vorn developers", "icon", "vorn", "layout", "default", "setup",
      SetupCommand().c_str(), nullptr));
  const bool taken = ibus_bus_register_component(fBus, component);
  // The component is dropped whether or not the daemon took it. On failure, the bus and the
  // factory are released before the throw.
  g_object_unref(component);
  if (!taken) {
    Release();
    throw EBackEndUnavailable("the IBus daemon did not take Vorn's engine");
  }
}

std::string TIBusBackend::SetupCommand() {
  // The desktop splits it as a shell would: the path is quoted.
  gchar* quoted = g_shell_quote(get_exe_path().c_str());
  // For example, an executable at /opt/my app/vorn gives '/opt/my app/vorn' --options.
  std::string command = std::string(quoted) + " " + OptionsSwitch;
  g_free(quoted);
  return command;
}

IBusEngine* TIBusBackend::OnCreateEngine(IBusFactory*, const char* name, void* backend) {
  auto* self = static_cast<TIBusBackend*>(backend);
  // The factory may be asked for other engine names; returning nullptr turns them down.
  if (!name || std::string(name) != EngineName) return nullptr;
  // The counter is raised first, so the first engine lives at .../Vorn/1 and the second at
  // .../Vorn/2. It is never reset, so no path is used twice in one run.
  const std::string path = "/org/freedesktop/IBus/Engine/Vorn/" + std::to_string(++self->fEnginesMade);
  // The engine gets *self as its event receiver, so its keys, focus changes and menu choices come
  // back into the event methods below.
  return NewVornIBusEngine(name, path.c_str(), ibus_bus_get_connection(self->fBus), *self);
}

void TIBusBackend::OnDisconnected(IBusBus*, void* backend) {
  auto* self = static_cast<TIBusBackend*>(backend);
  // Once the bus is gone, Reachable turns false and the panel methods do nothing.
  self->fFocused = nullptr;
  if (self->fBusGone) self->fBusGone();
}

// ---- the field ----

void TIBusBackend::Commit(const std::string& utf8) {
  ibus_engine_commit_text(fFocused, ibus_text_new_from_string(utf8.c_str()));
}

bool TIBusBackend::DeletesBeforeCaret() const {
  // The bit is the client's own claim. Without it, the text output falls back to forwarding
  // Backspace keys.
  return fFocused && (fFocused->client_capabilities & IBUS_CAP_SURROUNDING_TEXT);
}

void TIBusBackend::DeleteBeforeCaret(unsigned characters) {
  // The offset counts back from the caret. For 3 characters, offset -3 and length 3 cover exactly
  // the three characters before it.
  ibus_engine_delete_surrounding_text(fFocused, -static_cast<gint>(characters), characters);
}

void TIBusBackend::ForwardKey(uint32_t keyval, uint32_t keycode) {
  // A press and then its release, marked by IBUS_RELEASE_MASK, so the application sees one whole
  // keystroke with no modifiers set.
  ibus_engine_forward_key_event(fFocused, keyval, keycode, 0);
  ibus_engine_forward_key_event(fFocused, keyval, keycode, IBUS_RELEASE_MASK);
}

// ---- the panel ----

void TIBusBackend::ShowHint(TIBusHintPlace place, const std::string& text) {
  // With no engine focused, the hint is dropped.
  if (!fFocused) return;
  IBusText* shown = ibus_text_new_from_string(text.c_str());
  // Any other place becomes a lookup table with page size 1, its cursor at 0 and not drawn,
  // holding the text as its only candidate.
  if (place == TIBusHintPlace::Auxiliary) return ibus_engine_update_auxiliary_text(fFocused, shown, TRUE);
  IBusLookupTable* table = ibus_lookup_table_new(1, 0, FALSE, FALSE);
  ibus_lookup_table_append_candidate(table, shown);
  ibus_engine_update_lookup_table(fFocused, table, TRUE);
}

void TIBusBackend::HideHint(TIBusHintPlace place) {
  if (!fFocused) return;
  if (place == TIBusHintPlace::Auxiliary)
    ibus_engine_hide_auxiliary_text(fFocused);
  else
    ibus_engine_hide_lookup_table(fFocused);
}

// The function is moved to the heap. The timer calls it once and removes itself by returning
// G_SOURCE_REMOVE, and the destroy callback then deletes it.
void TIBusBackend::RunLater(unsigned ms, std::function<void()> fn) {
  // On GLib's default context, which Qt's event loop runs.
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, ms,
      [](gpointer f) {
        (*static_cast<std::function<void()>*>(f))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(fn)), [](gpointer f) { delete static_cast<std::function<void()>*>(f); });
}

void TIBusBackend::OfferMenu(std::vector<TIBusMenuEntry> entries, TIBusMenu::TActivate activate) {
  fMenu.Set(std::move(entries), std::move(activate));
  RegisterMenu();
}

void TIBusBackend::RegisterMenu() {
  // The entries are stored by OfferMenu even while nothing can be registered, so the next FocusIn
  // registers them.
  if (fFocused && !fMenu.Empty()) ibus_engine_register_properties(fFocused, fMenu.NewPropList());
}

// ---- what the engines hear ----

bool TIBusBackend::KeyEvent(IBusEngine*, uint32_t keyval, uint32_t keycode, uint32_t state) {
  const bool kept = fIntake.KeyEvent(keyval, keycode, state);
  // Releases never set the flag. Only a press that the client applies after our answer can land
  // after text the engine types.
  if (!kept && !(state & IBUS_RELEASE_MASK)) fPressPassed = true;
  return kept;
}

void TIBusBackend::FocusIn(IBusEngine* engine, const char* client) {
  // A newer focus simply replaces the older one; no FocusOut is needed first.
  fFocused = engine;
  fWindows.FocusIn(client);
  // The desktop shows the menu of the engine that has the focus.
  RegisterMenu();
}

void TIBusBackend::FocusOut(IBusEngine* engine) {
  // A late focus-out from an engine that has already lost the focus is ignored, so it cannot clear
  // the newer engine's focus.
  if (engine != fFocused) return;
  fFocused = nullptr;
  fWindows.FocusOut();
}

void TIBusBackend::Reset(IBusEngine*) { fWindows.Reset(); }

void TIBusBackend::ContentType(IBusEngine*, uint32_t purpose) { fWindows.ContentType(purpose); }

void TIBusBackend::CursorAt(IBusEngine*, int x, int y, int w, int h) { fWindows.CursorAt(x, y, w, h); }

void TIBusBackend::PropertyActivate(IBusEngine*, const char* name) { fMenu.Activate(name); }

// If the destroyed engine was the focused one, fFocused is cleared, so no later field or panel
// call reaches it.
void TIBusBackend::Gone(IBusEngine* engine) { FocusOut(engine); }

}  // namespace vorn
