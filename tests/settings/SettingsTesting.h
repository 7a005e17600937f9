// Helpers shared by the settings tests.
#pragma once
#include <map>
#include <string>

#include "session/TempDir.h"
#include "common/FileUtil.h"
#include "settings/StreamSettings.h"

namespace vorn {

inline std::string SettingsFixture(const std::string& name) { return std::string(VORN_FIXTURES) + "settings/" + name; }

// A copy of a fixture in dir, to be read and written; returns its path.
inline std::string CopyFixture(const TTempDir& dir, const std::string& name) {
  return dir.write(name, ReadFileBytes(SettingsFixture(name)));
}

// A value with its kind, for comparing values in tests (events compare by
// being set only).
inline std::string Describe(const TPropValue& v) {
  switch (v.index()) {
    case 0: return "class";
    case 1: return "int " + std::to_string(std::get<int>(v));
    case 2: return std::get<bool>(v) ? "bool true" : "bool false";
    case 3: return "string '" + std::get<std::string>(v) + "'";
    default: return std::get<TNotifyEvent>(v) ? "event set" : "event empty";
  }
}
inline std::string Describe(const std::optional<TPropValue>& v) { return v ? Describe(*v) : "nothing"; }

// Every storable property's value as text, by name.
inline std::map<std::string, std::string> ValuesOf(const TStreamSettings& settings) {
  std::map<std::string, std::string> values;
  for (const TPropInfo* prop : settings.Properties())
    if (prop->read && prop->kind != TValueKind::Event) values[prop->name] = ValueToText(prop->read(settings), prop->kind);
  return values;
}

}  // namespace vorn
