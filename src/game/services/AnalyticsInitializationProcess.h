#pragma once

#include "engine/core/Behaviour.h"

namespace furrowdale {

// Starts the analytics service: 1 s after its scene starts it has the service check its
// dependencies and logs an error when they are not all available. Events are logged whatever
// the outcome.
class AnalyticsInitializationProcess : public furrow::Behaviour {
  public:
    void OnInit();

  protected:
    void start() override;
};

} // namespace furrowdale
