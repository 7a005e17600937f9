// MyChords.lst or Chords2spl.lst of any bytes loaded into the text model:
// loaded or refused with EDataErr; every chord it holds can be looked up,
// shown, deleted and added again; the user chords are saved at the end and
// load again the same. First byte: odd puts the rest in Chords2spl.lst.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// The chord string as the engine would hand it over, syllable by syllable.
void LookUp(TReplacer& model, const std::string& chord) {
  TSyllableStack stack;
  std::string rest = chord;
  for (;;) {
    std::string first, remaining;
    split_syllable(rest, first, remaining);
    TSubChordArray syl;
    for (char c : first) {
      const ePhonemeSubchord cls = SubChordOf(static_cast<unsigned char>(c));
      if (cls <= PHSC_RHCONS && syl[cls].size() < 4) syl[cls] += c;
    }
    std::string expansion;
    (void)model.getChord(syl, stack, expansion);
    (void)model.getIsPrefix(syl, stack, expansion);
    if (remaining.empty()) return;
    stack.push_back(syl);
    rest = remaining;
  }
}

std::optional<TStringList> LoadUserChords(const std::string& root, const std::string& config) {
  TReplacer model;
  model.setRootDataDir(root);
  model.setConfigPath(config);
  try {
    model.checkListsLoaded();
  } catch (const EDataErr&) {
    return std::nullopt;
  }
  return model.GetChords(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool builtIn = in.Byte() & 1;
  const std::string fixtures = VORN_FIXTURES "textmodel/";
  TTempDir dir;
  const fs::path root = fs::path(dir.path()) / "root", config = fs::path(dir.path()) / "config";
  fs::create_directories(root);
  fs::copy(fixtures + "data", root / "data", fs::copy_options::recursive);
  fs::copy(fixtures + "config", config, fs::copy_options::recursive);
  const fs::path target = builtIn ? root / "data/en-US/chorded/Chords2spl.lst" : config / "MyChords.lst";
  dir.write(fs::relative(target, dir.path()).string(), in.Rest());

  const std::string rootDir = (root / "data").string() + "/", configDir = config.string() + "/";
  std::optional<TStringList> loaded;
  {
    TReplacer model;
    model.setRootDataDir(rootDir);
    model.setConfigPath(configDir);
    try {
      model.checkListsLoaded();
    } catch (const EDataErr&) {
      return 0;
    }
    for (bool user : {false, true}) {
      const TStringList chords = model.GetChords(!user);
      for (size_t i = 0; i < chords.Count(); ++i) {
        const std::string abb = chords.Names(i), longForm = chords.ValueFromIndex(i);
        LookUp(model, abb);
        (void)model.chordToText(abb);
        (void)model.findChordFor(longForm);
        if (!user || longForm.empty() || abb.find(' ') != std::string::npos) continue;
        model.deleteCustChord(abb);
        model.AddCustChord(longForm, abb);
      }
    }
    loaded = model.GetChords(false);
  }
  // The text model saved the user chords on its way out.
  const std::optional<TStringList> back = LoadUserChords(rootDir, configDir);
  FUZZ_CHECK(back.has_value(), "the saved user chords no longer load");
  TStringList expected = *loaded, got = *back;
  std::sort(expected.lines.begin(), expected.lines.end());
  std::sort(got.lines.begin(), got.lines.end());
  FUZZ_CHECK(got.lines == expected.lines, "the user chords changed by saving");
  return 0;
}
