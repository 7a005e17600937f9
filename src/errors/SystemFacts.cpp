#include "errors/SystemFacts.h"

#include <atomic>

namespace vorn {

namespace {

std::atomic<TDisplayFacts (*)()> gSource{nullptr};

}  // namespace

void SetDisplayFactsSource(TDisplayFacts (*source)()) { gSource.store(source); }

TDisplayFacts DisplayFacts() {
  const auto source = gSource.load();
  return source ? source() : TDisplayFacts{};
}

}  // namespace vorn
