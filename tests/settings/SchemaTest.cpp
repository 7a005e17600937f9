// The program's settings: every property with its kind, section and
// attributes, in property order.
#include <gtest/gtest.h>

#include <map>

#include "SettingsTesting.h"
#include "settings/VornSettings.h"

namespace vorn {
namespace {

// One expected descriptor. An empty section means the property has no TSectionAttribute. hidden
// and stored mirror THideAttribute and the absence of TDontStoreAttribute.
struct TSchemaRow {
  const char* name;
  TValueKind kind;
  const char* section;
  bool hidden;
  bool stored;
};

using enum TValueKind;
// All 25 descriptors of TVornSettings in walk order. The last three come from the base class.
// StartVornWhenILogIn is shown but not stored. The three hidden update entries are stored in the
// default section.
const TSchemaRow kSchema[] = {
    {"UseChords", Boolean, "Chords", false, true},
    {"AllowedMischords", Integer, "Chords", false, true},
    {"ShowChordHints", Boolean, "Chords", false, true},
    {"ChordsByKeyPosition", Boolean, "Chords", false, true},
    {"EnableProfilingOnStart", Boolean, "Interface", false, true},
    {"FontSize", Integer, "Interface", false, true},
    {"EnableTransparentEffects", Boolean, "Interface", false, true},
    {"Transparency", Integer, "Interface", false, true},
    {"Monochrome", Boolean, "Interface", false, true},
    {"HintAtBottomOfScreen", Boolean, "Interface", false, true},
    {"StartVornWhenILogIn", Boolean, "Interface", false, false},
    {"FixCase", Boolean, "Advanced", false, true},
    {"PasswordTitleRegex", String, "Advanced", false, true},
    {"LatestVersion", String, "", true, true},
    {"LastUpdateCheckDate", Integer, "", true, true},
    {"DownloadUrl", String, "", true, true},
    {"CompletionEnabled", Boolean, "Completion", false, true},
    {"ShowFullWords", Boolean, "Completion", false, true},
    {"ShowTypos", Boolean, "Completion", false, true},
    {"UseShortHints", Boolean, "Completion", false, true},
    {"ShowAdvancedCompletionHints", Boolean, "Completion", false, true},
    {"PredictiveTextEnabled", Boolean, "Completion", false, true},
    {"Changed", Boolean, "", true, false},
    {"OnChanged", Event, "", true, false},
    {"SectionName", String, "", true, false},
};

// The size is asserted first, so the loop never indexes past kSchema. Every descriptor must have
// both read and write, so TVornSettings has no read-only property.
TEST(Schema, EveryPropertyInPropertyOrderWithItsKindSectionAndAttributes) {
  const TVornSettings settings;
  const TPropList props = settings.Properties();
  ASSERT_EQ(props.size(), std::size(kSchema));
  for (size_t i = 0; i < props.size(); ++i) {
    const TPropInfo& p = *props[i];
    const TSchemaRow& row = kSchema[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(p.name, row.name);
    EXPECT_EQ(p.kind, row.kind);
    EXPECT_TRUE(p.read && p.write);
    // The section is taken from the last TSectionAttribute, as saving does. Hidden is set by any
    // THideAttribute, and stored is cleared by any TDontStoreAttribute.
    std::string section;
    bool hidden = false, stored = true;
    for (const TPropAttribute& a : p.attributes) {
      if (const auto* s = std::get_if<TSectionAttribute>(&a)) section = s->FSection;
      hidden |= std::holds_alternative<THideAttribute>(a);
      stored &= !std::holds_alternative<TDontStoreAttribute>(a);
    }
    EXPECT_EQ(section, row.section);
    EXPECT_EQ(hidden, row.hidden);
    EXPECT_EQ(stored, row.stored);
  }
}

// Stringizing the name keeps each key tied to the getter it calls. The captureless lambda converts
// to the map's function-pointer type.
#define VORN_GETTER(name) {#name, [](const TVornSettings& s) -> TPropValue { return s.name(); }}
// Getters for the 24 non-event properties. OnChanged is an Event, which the test below skips.
const std::map<std::string, TPropValue (*)(const TVornSettings&)> kGetters = {
    VORN_GETTER(UseChords), VORN_GETTER(AllowedMischords), VORN_GETTER(ShowChordHints), VORN_GETTER(ChordsByKeyPosition),
    VORN_GETTER(EnableProfilingOnStart), VORN_GETTER(FontSize), VORN_GETTER(EnableTransparentEffects),
    VORN_GETTER(Transparency), VORN_GETTER(Monochrome), VORN_GETTER(HintAtBottomOfScreen),
    VORN_GETTER(StartVornWhenILogIn), VORN_GETTER(FixCase),
    VORN_GETTER(PasswordTitleRegex), VORN_GETTER(LatestVersion), VORN_GETTER(LastUpdateCheckDate),
    VORN_GETTER(DownloadUrl), VORN_GETTER(CompletionEnabled), VORN_GETTER(ShowFullWords), VORN_GETTER(ShowTypos),
    VORN_GETTER(UseShortHints), VORN_GETTER(ShowAdvancedCompletionHints), VORN_GETTER(PredictiveTextEnabled),
    VORN_GETTER(Changed), VORN_GETTER(SectionName),
};
#undef VORN_GETTER

// Each descriptor reaches its own field, the one its getter returns.
TEST(Schema, EachDescriptorReadsAndWritesItsOwnSetting) {
  // Every non-event property is given a value that differs from its neighbours, through its
  // descriptor. Each is then read back through both the descriptor and the named getter. For
  // example, UseChords is the first (n=1), a Boolean, and gets false. AllowedMischords is n=2, an
  // Integer, and gets 102.
  TVornSettings settings;
  const TTempDir dir;
  // The entry lives in the temporary folder, so writing StartVornWhenILogIn creates or removes a
  // file there only.
  const TAutostartEntry autostart(dir.file("autostart/vorn.desktop"));
  settings.setAutostartEntry(&autostart);
  std::map<std::string, std::string> written;
  int n = 0;
  for (const TPropInfo* p : settings.Properties()) {
    if (p->kind == TValueKind::Event) continue;
    ++n;
    const TPropValue value = p->kind == TValueKind::Integer   ? TPropValue(100 + n)
                             : p->kind == TValueKind::Boolean ? TPropValue(n % 2 == 0)
                                                              : TPropValue("text " + std::to_string(n));
    p->write(settings, value);
    written.emplace(p->name, Describe(value));
  }
  // emplace keeps only the first of any duplicate name, so equal sizes mean the names are unique
  // and match the getters one to one.
  ASSERT_EQ(written.size(), kGetters.size());
  for (const TPropInfo* p : settings.Properties()) {
    if (p->kind == TValueKind::Event) continue;
    EXPECT_EQ(Describe(p->read(settings)), written.at(p->name)) << p->name;
    EXPECT_EQ(Describe(kGetters.at(p->name)(settings)), written.at(p->name)) << p->name;
  }
}

}  // namespace
}  // namespace vorn
