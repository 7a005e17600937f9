// Vorn's menu as the input method's properties: each entry a property of
// its kind, a chosen property running its own entry and nothing else.
#include <gtest/gtest.h>
#include <ibus.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ibus/IBusMenu.h"

namespace vorn {
namespace {

// One entry of each kind the menu handles, with a separator and a disabled action that must never
// run.
const std::vector<TIBusMenuEntry> Entries = {
    {TIBusMenuEntry::Toggle, "Options (SHIFT + OP)", true, true},
    {TIBusMenuEntry::Separator, "", false, true},
    {TIBusMenuEntry::Action, "Add Chord... (UIOP)", false, true},
    {TIBusMenuEntry::Action, "Mapping Stats", false, false},
};

TEST(IBusMenuProperties, EachEntryIsAPropertyOfItsKindLabelAndState) {
  TIBusMenu menu;
  menu.Set(Entries, {});
  // ref_sink makes the test own the list whatever its floating state, so the unref at the end
  // frees it.
  IBusPropList* list = IBUS_PROP_LIST(g_object_ref_sink(menu.NewPropList()));
  const IBusPropType types[] = {PROP_TYPE_TOGGLE, PROP_TYPE_SEPARATOR, PROP_TYPE_NORMAL, PROP_TYPE_NORMAL};
  for (guint i = 0; i < Entries.size(); ++i) {
    IBusProperty* p = ibus_prop_list_get(list, i);
    ASSERT_NE(p, nullptr) << i;
    // Keys come from each entry's index by PropName; the choice cases name them "vorn.menu." and a
    // number.
    EXPECT_EQ(ibus_property_get_key(p), TIBusMenu::PropName(i));
    EXPECT_EQ(ibus_property_get_prop_type(p), types[i]) << i;
    EXPECT_EQ(std::string(ibus_text_get_text(ibus_property_get_label(p))), Entries[i].label);
    EXPECT_EQ(ibus_property_get_state(p) == PROP_STATE_CHECKED, Entries[i].checked) << i;
    EXPECT_EQ(bool(ibus_property_get_sensitive(p)), Entries[i].enabled) << i;
  }
  // One index past the end gives null: the list holds exactly one property per entry.
  EXPECT_EQ(ibus_prop_list_get(list, guint(Entries.size())), nullptr);
  g_object_unref(list);
}

struct TChoiceCase {
  const char* name;  // nullptr: none given
  // The index expected to run, or none.
  std::optional<size_t> ran;
};

class IBusMenuChoice : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(IBusMenuChoice, RunsTheEntryNamedAndNothingElse) {
  TIBusMenu menu;
  std::vector<size_t> ran;
  menu.Set(Entries, [&](size_t place) { ran.push_back(place); });
  // Activate answers whether an entry ran; the callback must be called once at most.
  EXPECT_EQ(menu.Activate(GetParam().name), GetParam().ran.has_value());
  EXPECT_EQ(ran, GetParam().ran ? std::vector<size_t>{*GetParam().ran} : std::vector<size_t>{});
}

// Refused names: a separator, a disabled entry, an index past the end, an empty, trailing-text or
// negative number, another prefix, and no name.
INSTANTIATE_TEST_SUITE_P(
    Names, IBusMenuChoice,
    ::testing::Values(TChoiceCase{"vorn.menu.0", 0}, TChoiceCase{"vorn.menu.2", 2},
                      TChoiceCase{"vorn.menu.1", std::nullopt},    // a separator
                      TChoiceCase{"vorn.menu.3", std::nullopt},    // disabled
                      TChoiceCase{"vorn.menu.4", std::nullopt},    // past the end
                      TChoiceCase{"vorn.menu.", std::nullopt}, TChoiceCase{"vorn.menu.2x", std::nullopt},
                      TChoiceCase{"vorn.menu.-1", std::nullopt}, TChoiceCase{"InputMode", std::nullopt},
                      TChoiceCase{nullptr, std::nullopt}));

}  // namespace
}  // namespace vorn
