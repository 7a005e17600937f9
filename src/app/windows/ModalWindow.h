// Running one of the program's modal windows: its "showing" flag, the
// foreground given back afterwards, also when the window ends in an error.
#pragma once

class QDialog;

namespace vorn {

enum class TFocusOnShow { Take, Leave };

// Shows dialog application-modal and returns its result. showing is true
// for the duration. With Take the dialog becomes the foreground window;
// with Leave the application being typed into keeps the keyboard.
int RunModal(QDialog& dialog, bool& showing, TFocusOnShow focus);

}  // namespace vorn
