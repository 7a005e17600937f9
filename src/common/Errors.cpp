#include "common/Errors.h"

namespace vorn {

void AssertFail(const std::string& message, const std::string& unit) {
  throw EAssertion(message, unit);
}

}  // namespace vorn
