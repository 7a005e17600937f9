// vornMapper.ini of any bytes: the mapper reads it or refuses it with
// EDataErr; a file it read is saved and read again with the same dead and
// typed chords.
#include <optional>

#include "FuzzInput.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "mapper/Mapper.h"

using namespace vorn;

namespace {

// Every chord of one or two keys, typed or not, with and without Space.
std::string TypedMap(const TMapper& m) {
  std::string out;
  const std::string& keys = TMapper::ChordKeys();
  for (bool space : {false, true})
    for (size_t i = 0; i < keys.size(); ++i) {
      out += m.IsTyped(space, std::string(1, keys[i])) ? '1' : '0';
      for (size_t j = i + 1; j < keys.size(); ++j)
        out += m.IsTyped(space, std::string{keys[i], keys[j]}) ? '1' : '0';
    }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTempDir dir;
  dir.write(TMapper::FileName, std::string(reinterpret_cast<const char*>(data), size));
  std::string typed, gaps[2];
  {
    std::optional<TMapper> mapper;
    try {
      mapper.emplace(dir.path());
    } catch (const EDataErr&) {
      return 0;
    }
    std::string report;
    mapper->ShowStats(report);
    typed = TypedMap(*mapper);
    for (bool space : {false, true})
      for (const std::string& g : mapper->Gaps(space)) gaps[space] += g + ",";
    mapper->SaveMapper();
  }
  const TMapper again(dir.path());
  FUZZ_CHECK(TypedMap(again) == typed, "the typed chords changed by saving");
  for (bool space : {false, true}) {
    std::string back;
    for (const std::string& g : again.Gaps(space)) back += g + ",";
    FUZZ_CHECK(back == gaps[space], "the dead chords changed by saving: " + gaps[space] + " became " + back);
  }
  return 0;
}
