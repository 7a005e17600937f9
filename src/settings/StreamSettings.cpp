// The property walk and the settings file.
#include "settings/StreamSettings.h"

#include <charconv>

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/Utf8.h"

namespace vorn {

namespace {

constexpr const char* kUnit = "StreamSettings";

// Keys of the flat save list: section "Interface" and key "FontSize" give "Interface/FontSize".
// Saving splits at the first slash, so the section must not hold one.
std::string StoredName(const std::string& section, const std::string& key) { return section + "/" + key; }

// A section whose name holds the separator of stored names ("/") or of the
// list's lines ("=") could not be split apart again on saving. Such sections
// are left to the INI file, which keeps every line nobody writes.
bool StorableSection(const std::string& section) { return section.find_first_of("/=") == std::string::npos; }

// Accepts an optional '+' followed by a decimal number that must fill the whole text. "+12" gives
// 12 and "-7" gives -7, while "", "+", " 12", "12px" and values beyond the int range all raise
// EConvertError.
int TextToInt(const std::string& text) {
  std::string_view digits = text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

}  // namespace

// Event values have no text; the walk skips Event properties before this point can be reached.
std::string ValueToText(const TPropValue& value, TValueKind kind) {
  switch (kind) {
    case TValueKind::Integer: return std::to_string(std::get<int>(value));
    case TValueKind::Boolean: return std::get<bool>(value) ? "True" : "False";
    case TValueKind::String: return std::get<std::string>(value);
    case TValueKind::Class: return std::string();
    case TValueKind::Event: break;
  }
  AssertFail("Assertion failure", kUnit);
}

// Only the Integer case can throw; a String is taken as it stands, even when empty.
std::optional<TPropValue> ValueFromText(const std::string& text, TValueKind kind) {
  switch (kind) {
    case TValueKind::Integer: return TextToInt(text);
    case TValueKind::Boolean:
      if (Utf8SameText(text, "True")) return true;
      if (Utf8SameText(text, "False")) return false;
      return std::nullopt;
    case TValueKind::String: return text;
    case TValueKind::Class: return std::nullopt;
    case TValueKind::Event: break;
  }
  AssertFail("Assertion failure", kUnit);
}

// Stored names are matched without regard to case, so a line written as interface/fontsize still
// loads.
TStreamSettings::TStreamSettings() : fSectionName("General") { fSaveList.caseSensitive = false; }

TStreamSettings::~TStreamSettings() = default;

// Notifies on every assignment, even of the same value. ControlChanged calls this after each
// control edit, so OnChanged runs once per edit.
void TStreamSettings::setChanged(bool v) {
  fChanged = v;
  if (OnChanged) OnChanged(this);
}

// Built anew on each call, but the descriptors are static arrays, so the pointers stay valid.
TPropList TStreamSettings::Properties() const {
  TPropList list;
  AppendProperties(list);
  return list;
}

void TStreamSettings::AppendProperties(TPropList& list) const {
  using Self = TStreamSettings;
  // All three are hidden and not stored, so the walk never acts on them: Changed and SectionName
  // are skipped for every action, and OnChanged is skipped by its Event kind.
  static const TPropInfo own[] = {
      {"Changed", TValueKind::Boolean, [](const Self& s) -> TPropValue { return s.Changed(); },
       [](Self& s, const TPropValue& v) { s.setChanged(std::get<bool>(v)); },
       {TDontStoreAttribute(), THideAttribute()}},
      {"OnChanged", TValueKind::Event, [](const Self& s) -> TPropValue { return s.OnChanged; },
       [](Self& s, const TPropValue& v) { s.OnChanged = std::get<TNotifyEvent>(v); },
       {TDontStoreAttribute(), THideAttribute()}},
      {"SectionName", TValueKind::String, [](const Self& s) -> TPropValue { return s.SectionName(); },
       [](Self& s, const TPropValue& v) { s.setSectionName(std::get<std::string>(v)); },
       {TDontStoreAttribute(), THideAttribute()}},
  };
  AppendPropInfos(list, own);
}

// Runs the current fAction over every readable, writable, non-Event property in walk order. The
// section is SectionName unless a TSectionAttribute names another; the last such attribute wins.
// Not-stored properties are skipped only for the file actions and hidden ones only for the page
// actions. So LatestVersion reaches the file but no page, and StartVornWhenILogIn reaches a page
// but not the file.
void TStreamSettings::ProcessProperties() {
  for (const TPropInfo* prop : Properties()) {
    if (!prop->read || !prop->write) continue;
    if (prop->kind == TValueKind::Event) continue;
    std::string section = fSectionName;
    bool noStore = false, hidden = false;
    for (const TPropAttribute& attribute : prop->attributes) {
      if (const auto* s = std::get_if<TSectionAttribute>(&attribute)) section = s->FSection;
      else if (std::holds_alternative<TDontStoreAttribute>(attribute)) noStore = true;
      else if (std::holds_alternative<THideAttribute>(attribute)) hidden = true;
    }
    if (noStore && (fAction == acSave || fAction == acLoad)) continue;
    if (hidden && (fAction == acCreate || fAction == acLoadVals || fAction == acSaveVals)) continue;
    ProcessProperty(*prop, section);
  }
}

void TStreamSettings::ProcessProperty(const TPropInfo& prop, const std::string& section) {
  switch (fAction) {
    case acSave: {
      const std::string text = ValueToText(prop.read(*this), prop.kind);
      fSaveList.SetValue(StoredName(section, prop.name), text);
      if (text.empty() && prop.kind == TValueKind::String) fClearedKeys.emplace_back(section, prop.name);
      return;
    }
    case acLoad: {
      const std::string key = StoredName(section, prop.name);
      const int i = fSaveList.IndexOfName(key);
      // A key absent from the file leaves the property's current value.
      if (i < 0) return;
      std::optional<TPropValue> value;
      try {
        value = ValueFromText(fSaveList.ValueFromIndex(static_cast<size_t>(i)), prop.kind);
      } catch (const EConvertError& e) {
        // Re-thrown with the place added, for example "'abc' is not a valid integer value (key
        // FontSize in section Interface)"; the walk stops at this property.
        throw EConvertError(std::string(e.what()) + " (key " + prop.name + " in section " + section + ")");
      }
      // A Boolean text that is neither True nor False gives no value, so nothing is written.
      if (value) prop.write(*this, *value);
      return;
    }
    case acCreate: CreatePropControl(prop, section); return;
    case acLoadVals: LoadPropControl(prop); return;
    case acSaveVals: SavePropControl(prop); return;
    case acNone: break;
  }
  // Reached only when the walk runs with acNone.
  AssertFail("Assertion failure", kUnit);
}

void TStreamSettings::ReadSettingsState(const std::string& filename) {
  // The list is rebuilt from the file alone, so values from an earlier read do not linger.
  fSaveList.Clear();
  const TIniFile ini(filename);
  for (const std::string& section : ini.Sections()) {
    if (!StorableSection(section)) continue;
    for (const std::string& key : ini.Keys(section))
      fSaveList.SetValue(StoredName(section, key), ini.ReadString(section, key, ""));
  }
  fAction = acLoad;
  ProcessProperties();
  // Assigned directly rather than through setChanged, so loading does not call OnChanged.
  fChanged = false;
  fAction = acNone;
  // Shows the loaded values only when option pages exist.
  LoadToContainer();
}

void TStreamSettings::SaveSettingsState(const std::string& filename) {
  // The control values are taken first, so a text typed on a page is saved too.
  SaveFromContainer();
  fAction = acSave;
  fClearedKeys.clear();
  ProcessProperties();
  TIniFile ini(filename);
  // An empty text is never written, so a text the user cleared must not
  // leave its old line behind to come back at the next start.
  for (const auto& [section, key] : fClearedKeys)
    if (!ini.ReadString(section, key, "").empty()) ini.DeleteKey(section, key);
  for (size_t i = 0; i < fSaveList.Count(); ++i) {
    const std::string name = fSaveList.Names(i);
    const auto slash = name.find('/');
    // Every name came from StoredName, so it holds a slash, and the section is the part before the
    // first one.
    VORN_ASSERT(slash != std::string::npos, kUnit);
    const std::string section = name.substr(0, slash), key = name.substr(slash + 1);
    const std::string value = fSaveList.ValueFromIndex(i);
    // A line already holding the value is left as the user wrote it.
    if (ini.ValueExists(section, key) && ini.ReadString(section, key, "") == value) continue;
    ini.WriteString(section, key, value);
  }
  ini.UpdateFile();
  // Reset directly, without calling OnChanged.
  fChanged = false;
  fAction = acNone;
}

}  // namespace vorn
