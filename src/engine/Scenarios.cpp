/*
 * Holds the built-in scenario table and the parser that turns a scenario's key script into the key
 * and press arrays that a scripted key source plays. Each scenario pairs a title, whether it runs
 * in Chord Mode, a script of presses and releases, and the log text that must and must not appear.
 * A runner parses the script, plays the keys through the engine, then checks the log against both
 * lists. The table is built once, on the first call, and is shared by reference from then on.
 */
#include "engine/Scenarios.h"

#include <sstream>

#include "common/Errors.h"
#include "keys/VirtualKeys.h"

namespace vorn {

// The table is a function-local static, so it is built on the first call and the returned
// reference stays valid for the rest of the program.
const std::vector<TScenario>& BuiltInScenarios() {
  // Each entry holds, in order, the title, chordMode, the key script, mustAppear and
  // mustNotAppear. Only the first entry has chordMode false. Titles repeat (four entries share the
  // s.5 title), so a title does not single out one scenario. The expected texts are raw strings,
  // so the quotes inside log lines need no escaping. Example: "av a^ Spacev Space^" presses and
  // releases a, then presses and releases Space, and expects the log to show processPosChord:
  // "a+".
  static const std::vector<TScenario> scenarios{
    {R"sc(c.1 spaces after completion)sc", false,
     "wv w^ Spacev Space^ Spacev Space^ Backspacev Backspace^ Backspacev Backspace^ Backspacev Backspace^ Backspacev Backspace^ Spacev Space^",
     {R"sc(SendString: "ps ")sc"},
     {}},
    {R"sc(s.1 LC char down then space processes as chord)sc", true,
     "av a^ Spacev Space^",
     {R"sc(processPosChord: "a+")sc"},
     {}},
    {R"sc(s.2 ditto with space chord then space)sc", true,
     "sv Spacev s^ Space^ Spacev Space^",
     {R"sc(processPosChord: "s+*")sc"},
     {}},
    {R"sc(s.2 ditto with space chord then space)sc", true,
     "av fv f^ a^ lv l^",
     {R"sc(processPosChord: "af+#+l")sc"},
     {}},
    {R"sc(s.5 RC on own is processed immediately)sc", true,
     "pv p^",
     {R"sc(processPosChord: "+p")sc"},
     {}},
    {R"sc(s.5 RC on own is processed immediately)sc", true,
     "Spacev yv Space^ y^ Spacev Space^",
     {R"sc(processPosChord: "+*y")sc"},
     {}},
    {R"sc(s.5 RC on own is processed immediately)sc", true,
     "hv Spacev Space^ h^ Spacev Space^",
     {R"sc(processPosChord: "+*h")sc"},
     {}},
    {R"sc(s.5 RC on own is processed immediately)sc", true,
     "cv bv c^ b^ ;v Spacev ;^ Space^",
     {R"sc(processPosChord: "cb+#+*;")sc"},
     {}},
    {R"sc(s.9 just left - don't attempt to expand)sc", true,
     "wv w^",
     {},
     {R"sc(SendString)sc"}},
    {R"sc(s.10 left chord then right where both not recognised but left only + right only is, send both)sc", true,
     "wv w^ hv h^ Spacev Space^",
     {R"sc(processPosChord: "w+#+h")sc", R"sc(processPosChord: "+h")sc", R"sc(getPrevChord: "w+")sc", R"sc(SendString: "the ")sc", R"sc(SendString: "EU ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(s.11 same without space. h is prefix, so just send w+)sc", true,
     "wv w^ hv h^",
     {R"sc(processPosChord: "w+#+h")sc", R"sc(processPosChord: "+h")sc", R"sc(getPrevChord: "w+")sc", R"sc(SendString: "the ")sc"},
     {R"sc(Completion Mode)sc", R"sc(SendString: "EU ")sc"}},
    {R"sc(s.12 d+ space then b should be d+* then +b not d+ or +*b)sc", true,
     "dv Spacev d^ Space^ bv b^",
     {R"sc(getIsPrefix: "d+*")sc", R"sc(processPosChord: "d+*#b+")sc"},
     {R"sc(getPrevChord: "d+")sc", R"sc(processPosChord: "d+#b+*")sc"}},
    {R"sc(co.1 ensure RC then LC triggers expand of RC)sc", true,
     "fv hv kv h^ k^ f^ kv hv fv",
     {R"sc(SendString: "piece ")sc", R"sc(processPosChord: "+hk")sc"},
     {}},
    {R"sc(co.3 consumed f up, then o down then f down should hint but not trigger o on own)sc", true,
     "fv ov o^ f^ ov fv",
     {R"sc(processPosChord: "+o")sc", R"sc(SendString: "pad ")sc"},
     {R"sc(SendString: "ad ")sc"}},
    {R"sc(co.14 consumed o up, then o down then a down then n should hint trigger a+o#+n on own)sc", true,
     "fv ov o^ f^ ov av o^ a^ nv n^",
     {R"sc(processPosChord: "+o")sc", R"sc(SendString: "pad ")sc", R"sc(processPosChord: "a+o#+n")sc", R"sc(SendString: "readily ")sc"},
     {R"sc(SendString: "red ")sc"}},
    {R"sc(sb.1 )sc", true,
     "gv g^ hv lv h^ l^ dv av sv a^ s^ d^",
     {R"sc(updatePendingChord: "ads+")sc", R"sc(getIsPrefix: "g+#+hl")sc"},
     {R"sc(getSylStr: "as+")sc"}},
    {R"sc(sb.2 test char sequence triggers chord part correctly LC 2)sc", true,
     "zv z^ dv sv av a^ d^ s^",
     {R"sc(updatePendingChord: "ads+)sc"},
     {R"sc(updatePendingChord: "d+#as+")sc"}},
    {R"sc(sb.3 test char sequence triggers chord part correctly LC. left then left again)sc", true,
     "av dv sv a^ d^ s^ hv lv h^ l^ dv av sv a^ s^ d^",
     {R"sc(updatePendingChord: "ads+)sc"},
     {R"sc(getSylStr: "as+")sc"}},
    {R"sc(a+k# should recog a+k# as prefix, not show a+k as missing)sc", true,
     "av a^ kv k^",
     {},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.2. a+*,#space should force a+,# as not prefix = show +k as missing ("a" is valid chord *, is not))sc", true,
     "av a^ Spacev ,v ,^ Space^ Spacev Space^",
     {R"sc(Completion Mode)sc", R"sc(SendString: ",")sc"},
     {}},
    {R"sc(m.3 a+k then +kl should recog a+k#+kl  (do as whole chord))sc", true,
     "av kv a^ k^ kv lv k^ l^",
     {R"sc(processPosChord: "a+k#+kl")sc", R"sc(SendString: "resist ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.4  a+k then +m should recog a+k#+m but not expand (is prefix)  )sc", true,
     "av kv a^ k^ mv m^",
     {R"sc(processPosChord: "a+k#+m")sc"},
     {R"sc(Completion Mode)sc", R"sc(SendString)sc"}},
    {R"sc( m.5 a+k then +m then space should recog a+k#+m and expand   )sc", true,
     "av a^ kv k^ mv m^ Spacev Space^",
     {R"sc(processPosChord: "a+#+k#+m")sc", R"sc(SendString)sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc( m.6 a+k#+hp should expand automatically (not a prefix)  )sc", true,
     "av kv a^ k^ hv pv h^ p^",
     {R"sc(processPosChord: "a+k#+hp")sc", R"sc(SendString)sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.7  first syll = prefix and a valid chord seq (don't expand))sc", true,
     "jv ov j^ o^",
     {R"sc(processPosChord: "+jo")sc"},
     {R"sc(Completion Mode)sc", R"sc(SendString)sc"}},
    {R"sc(m.7  +jo#w+, this is not a prefix or full seq so should send   +jo=" and" and pend w+   )sc", true,
     "jv ov j^ o^ wv w^",
     {R"sc(processPosChord: "+jo")sc", R"sc(SendString: "and ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.9 "eq+op" not valid seq or prefix  - should be missed chord, go to completion mode)sc", true,
     "ev qv ov pv e^ q^ o^ p^",
     {R"sc(processPosChord: "eq+op")sc", R"sc(Completion Mode)sc", R"sc(SendString: "eqop")sc"},
     {}},
    {R"sc(test valid one-syll chord sequence but not prefix - should expand automatically)sc", true,
     "tv iv hv t^ i^ h^",
     {R"sc(updatePendingChord: "t+hi")sc", R"sc(SendString: "keys ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.11 xz+h - ditto but no rhs cons)sc", true,
     "xv zv hv x^ z^ h^",
     {R"sc(updatePendingChord: "xz+h")sc", R"sc(SendString: "yield ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(impossible as one-handed t+h#+jp, test min chording. )sc", true,
     "tv hv t^ h^ jv pv j^ p^",
     {R"sc(processPosChord: "t+h#+jp")sc", R"sc(SendString: "keep ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.13 t+h#+jp, test max pos chording)sc", true,
     "tv t^ hv h^ jv pv j^ p^",
     {R"sc(processPosChord: "t+#+h#+jp")sc", R"sc(SendString: "keep ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.14 multisyll chord ending in vowel, then new chord another makes nonprefix, should expand. rw+j#+y#w = expand to Jenner)sc", true,
     "rv wv jv r^ w^ j^ yv y^ wv w^",
     {R"sc(updatePendingChord: "rw+j#+y")sc", R"sc(SendString: "Jenner ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.15 max (1 handed) chordings. not prefix. a+k#+p#u=receiving)sc", true,
     "av a^ kv k^ pv p^ uv u^",
     {R"sc(processPosChord: "a+#+k#+p#+u")sc", R"sc(SendString: "receiving ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.16 min (2 handed) chordings a+k#+p#u=receiving)sc", true,
     "av kv a^ k^ pv p^ uv u^",
     {R"sc(processPosChord: "a+k#+p#+u")sc", R"sc(SendString: "receiving ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.17  multichords should not affect state machine and push subchords unnecessarily  d+*y#z+ko with k released before z = "so let's" z not interpreted as new chord just bc previous chord processed)sc", true,
     "dv Spacev yv d^ Space^ y^ kv zv ov k^ z^ o^",
     {R"sc(processPosChord: "d+*y")sc", R"sc(processPosChord: "z+ko")sc", R"sc(SendString: "so ")sc", R"sc(SendString: "let's ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(m.18  multichords with state machine and subchords +*hi#+*;#fs+ = "use your" *; not added to fs just bc previous chord processed)sc", true,
     "Spacev hv iv Space^ h^ i^ Spacev ;v Space^ ;^ fv sv f^ s^",
     {R"sc(processPosChord: "+*hi")sc", R"sc(processPosChord: "+*;")sc", R"sc(SendString: "use ")sc", R"sc(SendString: "your ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(b.1 multi-syll chord seq, then delete, should delete last chord in seq. a+lp#; BS +n = regular)sc", true,
     "av lv pv a^ l^ p^ ;v ;^ Backspacev Backspace^ jv j^",
     {R"sc(processPosChord: "a+lp#+;")sc", R"sc(processPosChord: "a+lp#+j")sc", R"sc(SendString: "Reagan ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(b.2 multi-syll chord seq, delete key. should delete last part in seq. a+#+k# BS +, " " = rich)sc", true,
     "av a^ kv k^ Backspacev Backspace^ ,v ,^ Spacev Space^",
     {R"sc(processPosChord: "a+#+k")sc", R"sc(processPosChord: "a+#+,")sc", R"sc(SendString: "rich ")sc"},
     {R"sc(Completion Mode)sc"}},
    {R"sc(b.3 multi-syll chord seq, then delete all, should be able to enter new chord seq. a+k#+hp BS BS q+l " " = wet)sc", true,
     "av kv a^ k^ hv pv h^ p^ Backspacev Backspace^ Backspacev Backspace^ qv q^ lv l^ Spacev Space^",
     {R"sc(processPosChord: "a+k#+hp")sc", R"sc(processPosChord: "q+#+l")sc", R"sc(SendString: "wet ")sc"},
     {R"sc(Completion Mode)sc"}},
  };
  // Callers get the same shared table on every call, never a copy.
  return scenarios;
}

// Tokens are split on blanks. The last character of each token is the direction and the rest is
// the key name, so "Spacev a^" gives keys {' ', 'a'} and downs {true, false}.
void ParseKeyScript(const std::string& script, std::vector<char16_t>& keys, std::vector<bool>& downs) {
  // Both arrays are emptied first so they hold only this script's events and stay the same length.
  keys.clear();
  downs.clear();
  std::istringstream in(script);
  std::string token;
  // Operator >> skips any run of whitespace, so an empty or all-blank script leaves both arrays
  // empty.
  while (in >> token) {
    // A token needs at least one name character plus the direction; a lone "v" fails here.
    VORN_ASSERT(token.size() >= 2, "Scenarios");
    // Only the last character is taken as the direction, so "vv" presses the v key and ";^"
    // releases the semicolon.
    const char dir = token.back();
    VORN_ASSERT(dir == 'v' || dir == '^', "Scenarios");
    const std::string name = token.substr(0, token.size() - 1);
    char16_t key;
    // Four names are mapped by hand: Space to a blank, and Backspace, Tab and Enter to their
    // virtual-key codes. Any other multi-letter name falls through to the one-character check and
    // fails it.
    if (name == "Space")
      key = ' ';
    else if (name == "Backspace")
      key = vk::Back;
    else if (name == "Tab")
      key = vk::Tab;
    else if (name == "Enter")
      key = vk::Return;
    else {
      // Any other name must be exactly one byte, so a name such as "Spc" or a multi-byte UTF-8
      // character fails here.
      VORN_ASSERT(name.size() == 1, "Scenarios");
      // The byte goes through unsigned char so values above 0x7F become 128 to 255. Without it, a
      // signed char would convert to a huge char16_t value.
      key = static_cast<unsigned char>(name[0]);
    }
    // Both pushes happen together, so keys[i] and downs[i] always describe the same event.
    keys.push_back(key);
    // 'v' records a press (true) and '^' a release (false).
    downs.push_back(dir == 'v');
  }
}

}  // namespace vorn
