// How the engine's thread reaches the input method's thread: wishes posted
// to run there in order, and the session's facts, which any thread may read.
#pragma once
#include <cstdint>
#include <functional>

namespace vorn {

class TInputMethodSession;

class IImInbox {
public:
  using TWish = std::function<void(TInputMethodSession& session, uint32_t nowMs)>;
  virtual ~IImInbox() = default;
  virtual void Post(TWish wish) = 0;
  virtual TInputMethodSession& Facts() = 0;
};

}  // namespace vorn
