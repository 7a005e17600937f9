// The clipboard as a paste would read it: what a program put there with
// Copy, as UTF-8 text.
#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace vorn::e2e {

// nullopt when nobody owns the clipboard or the owner does not answer in time.
std::optional<std::string> ClipboardText(const std::string& display,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace vorn::e2e
