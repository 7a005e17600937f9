// A message pump that counts its calls and may run a test's callback.
#pragma once
#include <functional>

#include "engine/EnginePorts.h"

namespace vorn {

class THeadlessPump : public IMessagePump {
public:
  void Pump() override;

  int calls = 0;
  std::function<void()> onPump;  // stands for the events that would run
};

}  // namespace vorn
