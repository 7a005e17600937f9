// Vorn's menu as the input method's own: IBus shows an engine's properties
// in the desktop's input-source menu and its panel. The entries are the
// shell's (the tray menu's); a chosen one is handed back by its place.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _IBusPropList IBusPropList;

namespace vorn {

struct TIBusMenuEntry {
  enum TKind { Action, Toggle, Separator };
  TKind kind = Action;
  std::string label;  // as shown, without access-key marks
  bool checked = false;
  bool enabled = true;
};

class TIBusMenu {
public:
  // What the shell runs for the entry at a place.
  using TActivate = std::function<void(size_t place)>;

  void Set(std::vector<TIBusMenuEntry> entries, TActivate activate);
  bool Empty() const { return fEntries.empty(); }
  // The entries as IBus properties (floating, as IBus takes them).
  IBusPropList* NewPropList() const;
  // A property chosen in the desktop's menu: its entry's action runs.
  // False for a name that is none of ours.
  bool Activate(const char* propName) const;

  // The property name of the entry at place, and the place a name stands for.
  static std::string PropName(size_t place);
  static std::optional<size_t> PlaceOf(const char* propName);

private:
  std::vector<TIBusMenuEntry> fEntries;
  TActivate fActivate;
};

}  // namespace vorn
