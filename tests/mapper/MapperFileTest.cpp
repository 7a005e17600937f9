/*
 * Tests that TMapper keeps its keyboard map in vornMapper.ini: one row of typed flags per chord
 * prefix under [chords] and [chords_Space], the dead chord lists under [knownnot] and
 * [knownnot_Space], and the counter numFound under [Progress]. Each test builds a TMapper on a
 * temp directory, which reads the file in its constructor. It then changes the map through
 * MarkTyped and AddGap and writes it with SaveMapper. A second TMapper on the same directory reads
 * the result back. Corrupt input must raise EDataErr and leave the file's bytes as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/IniFile.h"
#include "mapper/ChordRowCodec.h"
#include "mapper/Mapper.h"

using namespace vorn;

namespace {

// The name is appended straight after VORN_FIXTURES and "mapper/" with no separator added, so
// VORN_FIXTURES has to end in one.
std::string Fixture(const std::string& name) {
  return ReadFileBytes(std::string(VORN_FIXTURES) + "mapper/" + name);
}

// Every chord of one to five keys in canonical order.
void ForEachChord(const std::function<void(const std::string&)>& f, std::string chord = "") {
  // Each call reports its own chord before extending it, and the empty root is skipped. A key is
  // appended only if it sorts above the chord's last key, so keys are strictly ascending and never
  // repeat: "a", "ab", "abc" and so on, depth first.
  if (!chord.empty()) f(chord);
  // Five keys is the deepest chord, so the counts are C(31,1) to C(31,5): 31, 465, 4495, 31465 and
  // 169911.
  if (chord.size() == 5) return;
  for (char c : TMapper::ChordKeys())
    if (chord.empty() || c > chord.back()) ForEachChord(f, chord + c);
}

}  // namespace

TEST(MapperFile, FreshStartHasNothingAndStoresOneLessThanItRead) {
  TTempDir dir;
  {
    TMapper m(dir.path());
    // With no file, NumFound already reports 1, yet the save below writes 0: the stored counter is
    // one less than the value held in memory.
    EXPECT_EQ(m.NumFound(), 1);
    EXPECT_TRUE(m.Gaps(false).empty());
    EXPECT_TRUE(m.Gaps(true).empty());
    EXPECT_FALSE(m.IsTyped(false, "a"));
    // Constructing the mapper creates no file; only SaveMapper does.
    EXPECT_FALSE(FileExists(m.FilePath()));
    m.SaveMapper();
  }
  // Saved without proposing a test.
  EXPECT_EQ(TIniFile(dir.file("vornMapper.ini")).ReadString("Progress", "numFound", ""), "0");
}

TEST(MapperFile, ReadsTheRowsTheDeadListsAndTheCounter) {
  TTempDir dir;
  dir.write("vornMapper.ini", Fixture("worked.ini"));
  TMapper m(dir.path());
  // Empty prefix 7wxz: a, b and c alone, without space.
  for (const std::string chord : {"a", "b", "c"}) EXPECT_TRUE(m.IsTyped(false, chord)) << chord;
  EXPECT_FALSE(m.IsTyped(false, "d"));
  EXPECT_FALSE(m.IsTyped(true, "a"));
  // Prefix k with z as last key; the row under the descending prefix kj and
  // the key zz name no row and are ignored.
  EXPECT_TRUE(m.IsTyped(false, "kz"));
  EXPECT_FALSE(m.IsTyped(false, "jkz"));
  EXPECT_FALSE(m.IsTyped(false, "d"));
  // With space: the apostrophe and the semicolon; prefix a with the short
  // row zz3 (twelve positions: j and k, codes 10 and 11, are its last two).
  EXPECT_TRUE(m.IsTyped(true, "'"));
  EXPECT_TRUE(m.IsTyped(true, ";"));
  EXPECT_TRUE(m.IsTyped(true, "aj"));
  EXPECT_TRUE(m.IsTyped(true, "ak"));
  // i (code 9) falls just before the short row's last two positions and l (code 12) past its end,
  // so both read as untyped.
  EXPECT_FALSE(m.IsTyped(true, "ai"));
  EXPECT_FALSE(m.IsTyped(true, "al"));
  // The empty dead chord is skipped.
  EXPECT_EQ(m.Gaps(false), (std::set<std::string>{"ads", "kl"}));
  EXPECT_EQ(m.Gaps(true), (std::set<std::string>{"ds"}));
  EXPECT_TRUE(m.isDeadChord("ds", true));
  EXPECT_FALSE(m.isDeadChord("ds", false));
  // The file's counter is one less than this; the unchanged-half test below loads the same fixture
  // and saves numFound as 6.
  EXPECT_EQ(m.NumFound(), 7);
  // A fresh load leaves both halves clean, so a save would not rewrite their rows.
  EXPECT_FALSE(m.Dirty(false));
  EXPECT_FALSE(m.Dirty(true));
}

TEST(MapperFile, RoundTripRestoresEveryTypedFlagAndTheDeadLists) {
  TTempDir dir;
  // The fixed seed makes the random typed set the same on every run.
  std::mt19937 rng(7);
  std::vector<std::string> chords;
  ForEachChord([&](const std::string& c) { chords.push_back(c); });
  ASSERT_EQ(chords.size(), 31u + 465 + 4495 + 31465 + 169911);
  std::vector<bool> typed[2] = {std::vector<bool>(chords.size()), std::vector<bool>(chords.size())};
  {
    TMapper m(dir.path());
    // Each chord gets an independent draw for each half, so roughly one flag in five is set and
    // the two halves differ.
    for (size_t i = 0; i < chords.size(); ++i)
      for (bool space : {false, true})
        if (rng() % 5 == 0) {
          typed[space][i] = true;
          m.MarkTyped(space, chords[i]);
        }
    m.AddGap(false, "ads");
    m.AddGap(true, "kl");
    m.AddGap(true, "'");
    m.SaveMapper();
    // Saving clears the dirty flag of both halves.
    EXPECT_FALSE(m.Dirty(false));
    EXPECT_FALSE(m.Dirty(true));
  }
  TMapper back(dir.path());
  for (size_t i = 0; i < chords.size(); ++i)
    for (bool space : {false, true})
      ASSERT_EQ(back.IsTyped(space, chords[i]), typed[space][i]) << chords[i] << " space " << space;
  EXPECT_EQ(back.Gaps(false), (std::set<std::string>{"ads"}));
  EXPECT_EQ(back.Gaps(true), (std::set<std::string>{"'", "kl"}));
}

TEST(MapperFile, EveryRowFullRoundTrips) {
  TTempDir dir;
  size_t count = 0;
  {
    TMapper m(dir.path());
    ForEachChord([&](const std::string& c) { m.MarkTyped(true, c); });
    m.SaveMapper();
  }
  TMapper back(dir.path());
  ForEachChord([&](const std::string& c) { count += back.IsTyped(true, c) ? 1 : 0; });
  EXPECT_EQ(count, 31u + 465 + 4495 + 31465 + 169911);
  EXPECT_FALSE(back.IsTyped(false, "a"));
  // One line per row: 1 + 31 + 465 + 4,495 + 31,465 prefixes, less the
  // prefixes ending in the highest key, which have no last key.
  const TIniFile ini(dir.file("vornMapper.ini"));
  // For example, the 465 two-key prefixes less the 30 that end in z, the highest key in ChordKeys,
  // leaves 435. Nothing can follow z because keys must ascend.
  EXPECT_EQ(ini.Keys("chords_Space").size(), 1u + 30 + 435 + 4060 + 27405);
  // Nothing was marked without space, so that section gets no rows.
  EXPECT_TRUE(ini.Keys("chords").empty());
}

TEST(MapperFile, RowKeyIsTheHexOfThePaddedPrefix) {
  TTempDir dir;
  {
    TMapper m(dir.path());
    m.MarkTyped(false, ",.k");
    m.MarkTyped(false, "kl");
    m.SaveMapper();
  }
  std::string row(32, '0');
  row[11] = '1';  // k
  const TIniFile ini(dir.file("vornMapper.ini"));
  // The chord less its last key is left-padded with spaces to four characters and written as the
  // hex of those bytes: ",." becomes 20 20 2C 2E, and "k" becomes 20 20 20 6B.
  EXPECT_EQ(ini.Keys("chords"), (std::vector<std::string>{"20202C2E", "2020206B"}));
  // A row's value is the EncodeChordRow of a 32-character flag string indexed by the last key's
  // code. Here k is code 11.
  EXPECT_EQ(ini.ReadString("chords", "20202C2E", ""), EncodeChordRow(row));
  row[11] = '0';
  row[12] = '1';  // l after k
  EXPECT_EQ(ini.ReadString("chords", "2020206B", ""), EncodeChordRow(row));
}

TEST(MapperFile, SaveWritesDeadListsQuotedAndCounterLessOne) {
  TTempDir dir;
  TMapper m(dir.path());
  m.AddGap(false, "kl");
  m.AddGap(false, "ads");
  m.AddGap(false, "kl");
  m.SaveMapper();
  const std::string text = dir.read("vornMapper.ini");
  // The entries come out sorted, quoted and numbered from 0. A fresh mapper's counter is saved as
  // 0.
  EXPECT_NE(text.find("[knownnot]\n0=\"ads\"\n1=\"kl\"\n"), std::string::npos) << text;
  // Adding kl a second time does not create a third entry.
  EXPECT_EQ(text.find("2="), std::string::npos) << text;
  EXPECT_NE(text.find("[Progress]\nnumFound=0\n"), std::string::npos) << text;
}

TEST(MapperFile, UnchangedHalfIsNotRewrittenButDeadListsAre) {
  TTempDir dir;
  dir.write("vornMapper.ini", Fixture("worked.ini"));
  TMapper m(dir.path());
  // Only the with-space half becomes dirty.
  m.MarkTyped(true, "x");
  // Someone else changes the file meanwhile.
  {
    TIniFile ini(dir.file("vornMapper.ini"));
    ini.WriteString("chords", "20202020", "nwxze");
    ini.WriteString("knownnot", "1", "\"zz\"");
    ini.UpdateFile();
  }
  m.SaveMapper();
  const TIniFile ini(dir.file("vornMapper.ini"));
  EXPECT_EQ(ini.ReadString("chords", "20202020", ""), "nwxze");  // without space: not dirty
  // The fixture's with-space row for the empty prefix is the starting point. Setting position 24,
  // the code of x, gives the row the save must write.
  std::string row = DecodeChordRow("wxz3");
  row[24] = '1';  // x
  EXPECT_EQ(ini.ReadString("chords_Space", "20202020", ""), EncodeChordRow(row));
  // The dead lists are written on every save, so entry 1 returns to kl over the outside change.
  EXPECT_EQ(ini.ReadString("knownnot", "1", ""), "\"kl\"");
  EXPECT_EQ(ini.ReadString("knownnot", "2", ""), "\"kl\"");  // past the list's end: left alone
  // Sections the mapper does not own survive the save.
  EXPECT_EQ(ini.ReadString("Notes", "kept", ""), "as it is");
  // The fixture's counter went in as NumFound 7 and comes back out as 6.
  EXPECT_EQ(ini.ReadString("Progress", "numFound", ""), "6");
}

TEST(MapperFile, CorruptFileIsAClearErrorAndStaysAsItWas) {
  // Messages quote the section, the key and the value without its quotes. The last case holds NUL
  // bytes, so it needs the length constructor; its empty message matches any EDataErr text.
  const std::pair<std::string, std::string> cases[] = {
      {"[knownnot]\n0=\"#a\"\n", "[knownnot] 0=#a is not a chord"},
      {"[knownnot_Space]\n3=\"abcdef\"\n", "[knownnot_Space] 3=abcdef is not a chord"},
      {"[knownnot]\n0=\"A\"\n", "0=A is not a chord"},
      {"[knownnot]\n0=\"a b\"\n", "0=a b is not a chord"},
      {"[chords]\n20202020=" + std::string(23, 'F') + "\n", "is not a row of the keyboard map"},
      {"[Progress]\nnumFound=seven\n", "numFound=seven is not a whole number"},
      {"[Progress]\nnumFound=99999999999\n", "is not a whole number"},
      {std::string("[chords]\n\0\0\0", 12), ""},
  };
  for (const auto& [text, message] : cases) {
    TTempDir dir;
    dir.write("vornMapper.ini", text);
    try {
      // The constructor itself must throw; reaching the next line means a corrupt file was
      // accepted.
      TMapper m(dir.path());
      ADD_FAILURE() << text;
    } catch (const EDataErr& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    // A failed load must not have rewritten or removed the file.
    EXPECT_EQ(dir.read("vornMapper.ini"), text);
  }
}

TEST(MapperFile, SecondLoadIsAnAssertion) {
  TTempDir dir;
  TMapper m(dir.path());
  // The constructor has already loaded the map, so an explicit second load is refused.
  EXPECT_THROW(m.LoadMapper(), EAssertion);
}
