// A timer that never fires by itself: tests see whether it runs and fire it.
#pragma once
#include "engine/EnginePorts.h"

namespace vorn {

class THeadlessTimer : public ITimer {
public:
  void Start() override;
  void Stop() override;
  bool Enabled() const override { return enabled; }

  bool enabled = false;
  int starts = 0;
  int stops = 0;
};

}  // namespace vorn
