// List tables of any bytes: one is refused with EDataErr, or every lookup
// answers or refuses with EDataErr, never reading beyond the file. The
// header's hashes are made to match (of the body, and of a fixed list), so
// the fuzzer reaches the table's own structure.
#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzInput.h"
#include "common/ContentHash.h"
#include "common/Errors.h"
#include "common/ListTable.h"
#include "common/ListTableFormat.h"
#include "session/TempDir.h"

using namespace vorn;

namespace {

constexpr char kList[] = "a+|the\r\nb+|be\r\n";

// f() or its EDataErr; whether it answered.
template <class F> bool Answers(F&& f) {
  try {
    f();
    return true;
  } catch (const EDataErr&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= sizeof(TListTableHeader)) {
    TListTableHeader head;
    std::memcpy(&head, bytes.data(), sizeof head);
    head.sourceSize = std::strlen(kList);
    head.sourceHash = ContentHash(reinterpret_cast<const unsigned char*>(kList), head.sourceSize);
    head.bodyHash = ContentHash(reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof head, size - sizeof head);
    std::memcpy(bytes.data(), &head, sizeof head);
  }
  TTempDir dir;
  const std::string list = dir.write("Chords.lst", kList);
  dir.write("Chords.tbl", bytes);

  std::unique_ptr<TListTable> table;
  if (!Answers([&] { table = TListTable::OpenFor(list); })) return 0;
  FUZZ_CHECK(table != nullptr, "a table with matching hashes was taken for stale");
  const uint32_t shown = std::min<uint32_t>(table->Count(), 64);
  for (uint32_t i = 0; i < shown; ++i) {
    Answers([&] { (void)table->Name(i); });
    Answers([&] { (void)table->Value(i); });
  }
  FUZZ_CHECK(!Answers([&] { (void)table->Name(table->Count()); }), "an entry past the end was read");
  for (const char* key : {"a+", "b+", "the", "be", "", "zz"}) {
    Answers([&] { (void)table->Find(key); });
    Answers([&] { (void)table->FirstNameOf(key); });
  }
  return 0;
}
