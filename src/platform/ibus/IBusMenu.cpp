/*
 * Turns the shell's menu entries into IBus properties and maps a chosen property back to its
 * entry. Each property is named by a fixed prefix followed by the entry's index, so PlaceOf undoes
 * PropName, and Activate needs only the stored entries.
 */
#include "platform/ibus/IBusMenu.h"

#include <ibus.h>

#include <charconv>
#include <string_view>

namespace vorn {

namespace {

constexpr std::string_view PropPrefix = "vorn.menu.";

IBusProperty* NewProperty(const TIBusMenuEntry& e, size_t place) {
  const IBusPropType type = e.kind == TIBusMenuEntry::Toggle    ? PROP_TYPE_TOGGLE
                            : e.kind == TIBusMenuEntry::Separator ? PROP_TYPE_SEPARATOR
                                                                  : PROP_TYPE_NORMAL;
  IBusText* label = ibus_text_new_from_string(e.label.c_str());
  // The entry's enabled flag sets the property's sensitivity. Every property is visible and has no
  // icon, tooltip or submenu.
  return ibus_property_new(TIBusMenu::PropName(place).c_str(), type, label, nullptr, nullptr, e.enabled, TRUE,
                           e.checked ? PROP_STATE_CHECKED : PROP_STATE_UNCHECKED, nullptr);
}

}  // namespace

void TIBusMenu::Set(std::vector<TIBusMenuEntry> entries, TActivate activate) {
  fEntries = std::move(entries);
  fActivate = std::move(activate);
}

IBusPropList* TIBusMenu::NewPropList() const {
  IBusPropList* list = ibus_prop_list_new();
  for (size_t i = 0; i < fEntries.size(); ++i) ibus_prop_list_append(list, NewProperty(fEntries[i], i));
  return list;
}

bool TIBusMenu::Activate(const char* propName) const {
  const std::optional<size_t> place = PlaceOf(propName);
  // A name from an older, longer menu whose index is now out of range is refused.
  if (!place || *place >= fEntries.size()) return false;
  const TIBusMenuEntry& e = fEntries[*place];
  // Separators and disabled entries run nothing.
  if (e.kind == TIBusMenuEntry::Separator || !e.enabled) return false;
  if (fActivate) fActivate(*place);
  return true;
}

std::string TIBusMenu::PropName(size_t place) { return std::string(PropPrefix) + std::to_string(place); }

std::optional<size_t> TIBusMenu::PlaceOf(const char* propName) {
  if (!propName) return std::nullopt;
  const std::string_view name(propName);
  // For example, "vorn.menu.3" gives 3. A bare "vorn.menu." gives nothing, and so does
  // "vorn.menu.3x", because from_chars stops before the x.
  if (!name.starts_with(PropPrefix) || name.size() == PropPrefix.size()) return std::nullopt;
  const std::string_view digits = name.substr(PropPrefix.size());
  size_t place = 0;
  const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
  if (err != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return place;
}

}  // namespace vorn
