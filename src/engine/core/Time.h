#pragma once

namespace furrow {

// Frame and physics time. The World advances it; everything else reads it.
class Time {
  public:
    static constexpr float kFixedStep = 0.02f;
    // Longest scaled frame the simulation accepts, so one long stall cannot run a flood of steps.
    static constexpr float kMaxFrame = 1.0f / 3.0f;

    // Scaled frame time; inside fixedUpdate and contact callbacks it is the physics step.
    float deltaTime() const {
        return inFixedStep_ ? kFixedStep * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_;
    }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedStep; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled seconds since the run began.
    double time() const { return time_; }
    // Real seconds since the run began, whatever the time scale.
    double realtimeSinceStartup() const { return realtime_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

  private:
    friend class World;
    void beginFrame(float realSeconds) {
        unscaledDeltaTime_ = realSeconds;
        float scaled = realSeconds * timeScale_;
        deltaTime_ = scaled > kMaxFrame ? kMaxFrame : scaled;
        time_ += deltaTime_;
        realtime_ += realSeconds;
        ++frameCount_;
    }

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double realtime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace furrow
