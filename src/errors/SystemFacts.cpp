/*
 * Keeps the toolkit's display-facts callback in an atomic, so a report on any thread reads it
 * without a lock. It also turns the platform's module list into sorted, aligned report lines.
 */
#include "errors/SystemFacts.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>

namespace vorn {

namespace {

std::atomic<TDisplayFacts (*)()> gSource{nullptr};

}  // namespace

void SetDisplayFactsSource(TDisplayFacts (*source)()) { gSource.store(source); }

TDisplayFacts DisplayFacts() {
  const auto source = gSource.load();
  return source ? source() : TDisplayFacts{};
}

std::vector<std::string> ModuleLines() {
  std::vector<std::pair<uintptr_t, std::string>> modules = LoadedModules();
  // Pairs sort by base address, and then by path when two bases are equal.
  std::sort(modules.begin(), modules.end());
  std::vector<std::string> lines;
  for (const auto& [base, name] : modules) {
    char address[24];
    // Zero-padded to 16 hex digits, so the paths line up in a column.
    std::snprintf(address, sizeof address, "[%016" PRIxPTR "] ", base);
    lines.push_back(address + name);
  }
  return lines;
}

}  // namespace vorn
