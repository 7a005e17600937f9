// GNOME's own Wayland path: GNOME Shell drives IBus, vorn is the engine, a
// native Wayland GTK window takes the text.
#include <algorithm>
#include <cctype>

#include "GnomeDesk.h"
#include "XvfbSession.h"

namespace vorn::e2e {
namespace {

// The text from its first letter on, that letter in lower case. GNOME Shell
// hands a key Vorn lets through back to the window only after Vorn's own
// answer: the Space of Shift+Space may come after Vorn asked to delete it
// and stay, and whether the word starts a sentence is guessed from text
// that may not be there yet. What counts here is the chord's word.
std::string FromFirstLetter(const std::string& text) {
  std::string out = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  if (!out.empty()) out[0] = char(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

// Shift held while Space is tapped (Chord Mode).
constexpr const char* ChordMode = "+Shift_L tap:space -Shift_L wait:300";

using GnomeWayland = GnomeDesk;

TEST_F(GnomeWayland, AChordTypesItsWordIntoANativeWaylandWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenField());
  ASSERT_TRUE(Play(ChordMode));
  // a, d and s together, let go of together: "said".
  ASSERT_TRUE(Play("+a +d +s wait:5 -a -d -s"));
  EXPECT_TRUE(WaitFor([&] { return FromFirstLetter(Typed()) == "said "; }, 10s))
      << "the window has \"" << Typed() << "\". " << Logs();
}

TEST_F(GnomeWayland, PlainKeysInCompletionModeArriveOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenField());
  ASSERT_TRUE(Play("type:hello"));
  EXPECT_TRUE(TypedBecomes("hello")) << "the window has \"" << Typed() << "\". " << Logs();
  // Nothing comes after them (a key passed and typed again would).
  ASSERT_TRUE(Play("wait:500"));
  EXPECT_EQ(Typed(), "hello");
  // GNOME Shell draws vorn's hint at the caret: a picture for a person to see.
  EXPECT_TRUE(SaveScreenshot(VORN_GNOME_SCREENSHOT));
}

}  // namespace
}  // namespace vorn::e2e
