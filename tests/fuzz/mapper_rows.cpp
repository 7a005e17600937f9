// The compressed rows of vornMapper.ini: any text decodes without harm,
// and every row the mapper writes decodes back to itself.
#include "FuzzInput.h"
#include "mapper/ChordRowCodec.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string decoded = DecodeChordRow(text);
  (void)EncodeChordRow(decoded);

  // The writer's rows: 32 flags, one per key code.
  TFuzzInput in(data, size);
  std::string row;
  for (int b = 0; b < 4; ++b) {
    const uint8_t bits = in.Byte();
    for (int i = 7; i >= 0; --i) row += (bits >> i) & 1 ? '1' : '0';
  }
  const std::string encoded = EncodeChordRow(row);
  FUZZ_CHECK(DecodeChordRow(encoded) == row, "row " + row + " encoded as " + encoded + " decodes otherwise");
  return 0;
}
