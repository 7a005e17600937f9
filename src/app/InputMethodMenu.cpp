/*
 * Mirrors a Qt menu's visible actions to IBus as menu entries and offers them again whenever any
 * of them changes. A chosen entry comes back as its place among the visible actions. Entries and
 * the callback both use ShownActions, so the same place names the same action. The destructor
 * offers an empty menu with no callback.
 */
#include "app/InputMethodMenu.h"

#include <QAction>
#include <QTimer>

namespace vorn {

namespace {

// "&Options" reads "Options"; "&&" is a plain "&".
std::string WithoutAccessKeys(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // For "&&" the first ampersand is skipped and the second kept; a trailing "&" has nothing
    // after it and stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown.toStdString();
}

std::vector<QAction*> ShownActions(const QMenu& menu) {
  std::vector<QAction*> shown;
  for (QAction* a : menu.actions())
    if (a->isVisible()) shown.push_back(a);
  return shown;
}

}  // namespace

TInputMethodMenu::TInputMethodMenu(TIBusBackend& ibus, QMenu& menu) : fIBus(ibus), fMenu(menu) {
  for (QAction* a : fMenu.actions()) connect(a, &QAction::changed, this, [this] { Offer(); });
  Offer();
}

TInputMethodMenu::~TInputMethodMenu() { fIBus.OfferMenu({}, {}); }

std::vector<TIBusMenuEntry> TInputMethodMenu::Entries(const QMenu& menu) {
  std::vector<TIBusMenuEntry> entries;
  for (const QAction* a : ShownActions(menu)) {
    TIBusMenuEntry e;
    e.kind = a->isSeparator()   ? TIBusMenuEntry::Separator
             : a->isCheckable() ? TIBusMenuEntry::Toggle
                                : TIBusMenuEntry::Action;
    e.label = WithoutAccessKeys(a->text());
    e.checked = a->isChecked();
    e.enabled = a->isEnabled();
    entries.push_back(std::move(e));
  }
  return entries;
}

void TInputMethodMenu::Offer() {
  // The visible actions are looked up again when an entry is chosen; a place past their end is
  // ignored.
  fIBus.OfferMenu(Entries(fMenu), [this](size_t place) {
    const std::vector<QAction*> shown = ShownActions(fMenu);
    if (place >= shown.size()) return;
    // From Qt's loop, after IBus's call has been answered: an action may
    // open a dialog that runs a loop of its own.
    QAction* action = shown[place];
    // With the action as context, the queued trigger is dropped if the action is deleted first.
    QTimer::singleShot(0, action, [action] { action->trigger(); });
  });
}

}  // namespace vorn
