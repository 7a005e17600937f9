// The property walk on a settings class of its own: walk order, the
// attributes, and the properties no walk may touch.
#include <gtest/gtest.h>

#include "HeadlessPages.h"
#include "SettingsTesting.h"
#include "common/Errors.h"

// Each row is one property: kind, name and field, then its attributes. The list is expanded three
// times, at 21, 27 and 41, so every property's accessors, descriptor and field come from the same
// row and stay in the same order. Label carries two section attributes, Secret is not stored, and
// Hidden gets no control.
#define VORN_PROPERTIES_TProbeSettings(X)                                                   \
  X(Integer, Count, FCount)                                                                 \
  X(String, Label, FLabel, TSectionAttribute("First"), TSectionAttribute("Second"))         \
  X(Boolean, Secret, FSecret, TDontStoreAttribute())                                        \
  X(Integer, Hidden, FHidden, THideAttribute())

namespace vorn {
namespace {

// A settings class that covers each attribute, plus a read-only and a class-typed descriptor.
// ownerWrites counts calls to Owner's write lambda, so the loading test can show that a key in the
// file never reaches that lambda.
class TProbeSettings : public TStreamSettings {
public:
  VORN_PROPERTIES_TProbeSettings(VORN_SETTING_ACCESSORS)
  int ownerWrites = 0;

protected:
  // The class's own descriptors go into the list before the base class appends its own. Swapping
  // 35 and 36 would move Changed, OnChanged and SectionName to the front and break the walk-order
  // test.
  void AppendProperties(TPropList& list) const override {
    // Static, because the list keeps pointers to these descriptors (see Names) and they must
    // outlive this call. Version has no write function, so no walk uses it: it has no control, and
    // SetCntlEnabled on it throws.
    static const TPropInfo own[] = {
        VORN_PROPERTIES_TProbeSettings(VORN_SETTING_INFO)
        // read-only: takes part in no walk
        {"Version", TValueKind::Integer, [](const TStreamSettings&) -> TPropValue { return 7; }, nullptr, {}},
        // class-typed: tolerated by saving and loading, which store nothing
        {"Owner", TValueKind::Class, [](const TStreamSettings&) -> TPropValue { return std::monostate(); },
         [](TStreamSettings& s, const TPropValue&) { ++static_cast<TProbeSettings&>(s).ownerWrites; },
         {THideAttribute()}},
    };
    AppendPropInfos(list, own);
    TStreamSettings::AppendProperties(list);
  }

private:
  using Self = TProbeSettings;
  // The four fields behind the accessors, declared from the same property list.
  VORN_PROPERTIES_TProbeSettings(VORN_SETTING_FIELD)
};

// A class-typed property that is not hidden cannot get a control.
class TShownClassSettings : public TStreamSettings {
protected:
  // The same class-typed Owner as the probe's, but without THideAttribute.
  void AppendProperties(TPropList& list) const override {
    static const TPropInfo own[] = {
        {"Owner", TValueKind::Class, [](const TStreamSettings&) -> TPropValue { return std::monostate(); },
         [](TStreamSettings&, const TPropValue&) {}, {}},
    };
    AppendPropInfos(list, own);
    TStreamSettings::AppendProperties(list);
  }
};

// The descriptors' names, in walk order.
std::vector<std::string> Names(const TPropList& list) {
  std::vector<std::string> names;
  for (const TPropInfo* p : list) names.push_back(p->name);
  return names;
}

// The probe's six own descriptors come first, then the base class's three.
TEST(PropertyWalk, TheClassesOwnPropertiesComeBeforeTheBaseClasses) {
  const TProbeSettings probe;
  EXPECT_EQ(Names(probe.Properties()), (std::vector<std::string>{"Count", "Label", "Secret", "Hidden", "Version",
                                                                 "Owner", "Changed", "OnChanged", "SectionName"}));
}

// Secret is not stored, so it never appears in the file. Hidden is hidden but still stored. Label
// goes under Second, the last of its two sections. Count and Hidden, which have no section, go
// under General. Version, Owner and the base properties are not written.
TEST(PropertyWalk, SavingHonoursSectionsAndSkipsWhatIsNotStored) {
  TTempDir dir;
  TProbeSettings probe;
  probe.setCount(5);
  probe.setLabel("x");
  probe.setSecret(true);
  probe.setHidden(8);
  probe.SaveSettingsState(dir.file("probe.ini"));
  // The last section attribute wins; the others go to the default section.
  EXPECT_EQ(dir.read("probe.ini"), "[General]\nCount=5\nHidden=8\n\n[Second]\nLabel=x\n");
}

// Label is read from [Second], not [First]. Secret=True is ignored because Secret is not stored.
// Owner=abc never calls the write lambda. Changed=True in the file does not survive, since Changed
// is false after the read.
TEST(PropertyWalk, LoadingHonoursSectionsAndSkipsWhatIsNotStored) {
  TTempDir dir;
  TProbeSettings probe;
  probe.ReadSettingsState(dir.write("probe.ini",
                                    "[General]\nCount=1\nSecret=True\nHidden=2\nVersion=9\nOwner=abc\nChanged=True\n"
                                    "[First]\nLabel=first\n[Second]\nLabel=second\n"));
  EXPECT_EQ(probe.Count(), 1);
  EXPECT_EQ(probe.Label(), "second");
  EXPECT_FALSE(probe.Secret());
  EXPECT_EQ(probe.Hidden(), 2);
  EXPECT_EQ(probe.ownerWrites, 0);
  EXPECT_FALSE(probe.Changed());
}

// SectionName replaces General as the section for properties without a section attribute, for both
// saving and loading. The reader still using General finds no Count and keeps 0. Naming the
// section "probe" finds "[Probe]", so section names match regardless of letter case.
TEST(PropertyWalk, SectionNameIsTheDefaultSection) {
  TTempDir dir;
  TProbeSettings probe;
  EXPECT_EQ(probe.SectionName(), "General");
  probe.setSectionName("Probe");
  probe.setCount(3);
  probe.SaveSettingsState(dir.file("probe.ini"));
  EXPECT_EQ(dir.read("probe.ini"), "[Probe]\nCount=3\nHidden=0\n");

  TProbeSettings other;
  other.ReadSettingsState(dir.file("probe.ini"));
  EXPECT_EQ(other.Count(), 0);
  other.setSectionName("probe");
  other.ReadSettingsState(dir.file("probe.ini"));
  EXPECT_EQ(other.Count(), 3);
}

// Pages are made per section, Second before General. An Integer gets a label and a spin control, a
// String a label and an edit, and a Boolean a check box only. Secret is shown although it is not
// stored. Hidden and Version get no control, so naming them throws EAssertion.
TEST(PropertyWalk, PagesShowNotStoredPropertiesButNotHiddenOrReadOnlyOnes) {
  TProbeSettings probe;
  THeadlessPages pages;
  probe.CreateContControls(&pages);
  EXPECT_EQ(pages.Captions(), (std::vector<std::string>{"Second", "General"}));
  std::vector<std::string> controls;
  for (const auto& page : pages.pages)
    for (const auto& c : page->controls) controls.push_back(page->caption + ":" + c->name);
  EXPECT_EQ(controls, (std::vector<std::string>{"Second:lblLabel", "Second:editLabel", "General:lblCount",
                                                "General:spCount", "General:cbSecret"}));
  EXPECT_THROW(probe.SetCntlEnabled("Hidden", false), EAssertion);
  EXPECT_THROW(probe.SetCntlEnabled("Version", false), EAssertion);
}

// The file stays empty after saving, and loading Owner=abc throws nothing. Only building the pages
// rejects the class-typed property that is not hidden.
TEST(PropertyWalk, AShownClassTypedPropertyIsAProgrammingErrorOnlyForThePages) {
  TTempDir dir;
  TShownClassSettings settings;
  settings.SaveSettingsState(dir.file("options.ini"));
  EXPECT_EQ(dir.read("options.ini"), "");
  settings.ReadSettingsState(dir.write("options.ini", "[General]\nOwner=abc\n"));
  THeadlessPages pages;
  EXPECT_THROW(settings.CreateContControls(&pages), EAssertion);
}

}  // namespace
}  // namespace vorn
