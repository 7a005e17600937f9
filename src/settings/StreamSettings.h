// The settings object's base: a table of property descriptors drives
// reading and writing options.ini and generating the option pages.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vorn {

class TStreamSettings {
public:
  TStreamSettings();
  virtual ~TStreamSettings();
  TStreamSettings(const TStreamSettings&) = delete;
  TStreamSettings& operator=(const TStreamSettings&) = delete;

  void ReadSettingsState(const std::string& filename);
  void SaveSettingsState(const std::string& filename);

  bool Changed() const { return fChanged; }
  void setChanged(bool v);  // calls OnChanged on every assignment
  std::function<void(TStreamSettings*)> OnChanged;
  const std::string& SectionName() const { return fSectionName; }
  void setSectionName(const std::string& v) { fSectionName = v; }

protected:
  bool fChanged = false;
  std::string fSectionName = "General";
};

}  // namespace vorn
