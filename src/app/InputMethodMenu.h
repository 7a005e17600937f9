// The tray menu offered as the input method's menu: when IBus runs Vorn,
// the desktop's input-source menu and the IBus panel show the same entries
// and run the same actions, their checks kept up to date.
#pragma once
#include <QMenu>
#include <QObject>

#include "platform/ibus/IBusBackend.h"

namespace vorn {

class TInputMethodMenu : public QObject {
public:
  // Both must outlive it.
  TInputMethodMenu(TIBusBackend& ibus, QMenu& menu);
  // The desktop's menu runs nothing of ours any more.
  ~TInputMethodMenu() override;

  // The menu's entries as the input method shows them.
  static std::vector<TIBusMenuEntry> Entries(const QMenu& menu);

private:
  void Offer();

  TIBusBackend& fIBus;
  QMenu& fMenu;
};

}  // namespace vorn
