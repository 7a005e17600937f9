// The program's dialogs and secondary windows, opened by the main form's
// actions. Each is modal, created when opened and freed when closed; the
// main form's timers keep running while one is open.
#pragma once
#include <string>

class QWidget;

namespace vorn {

class IForeground;
class TReplacer;

// How the dialogs give the foreground back to the window that had it before
// they opened (not owned). Without one, the Qt window that was active is
// activated again.
void SetDialogForeground(IForeground* foreground);

// Add-chord dialog, prefilled with value, placed at (left, top).
void ExecuteChordDialog(QWidget* owner, const std::string& value, int left, int top, TReplacer& replacer);
bool ChordDialogShowing();

// Add-word dialog, prefilled with value, centred on the screen.
void ExecuteDictDialog(QWidget* owner, const std::string& value, TReplacer& replacer, int left, int top);
bool DictDialogShowing();

// Chord list window; returns when it is closed.
void ShowChordList(QWidget* owner, TReplacer& replacer);
bool ChordListShowing();
void CloseChordList();

// Shortcut help window; returns when it is closed.
void ShowShortcutHelp(QWidget* owner);
bool ShortcutHelpShowing();
void CloseShortcutHelp();

}  // namespace vorn
