#pragma once
// The window's simulation clock. The game moves in fixed steps of 1/60 s, as
// a headless session's `advance` does, so that what happens in a window can
// be played again to the step: each displayed frame runs as many steps as
// real time has moved on, at most kMostStepsPerFrame, after which the game
// slows down instead of spiralling into ever longer frames.
namespace engine {

class StepClock {
public:
    static constexpr int kMostStepsPerFrame = 8;

    // Where the simulation should stand after this frame, in ms, given the
    // real ms since launch. Never less than the last answer.
    double targetFor(double realMs);
    // Forgets the real time since the last frame (the process was stopped):
    // the next frame runs one step.
    void resumeAt(double realMs);
    double simulatedMs() const { return endOfStep(steps_); }

    // The end of step k: on a grid of 1/64 ms at or just after k/60 s. Sums
    // and differences of such times are exact in a double, so the same
    // advances typed into a script land on the same frames and timers.
    static double endOfStep(long long k);

private:
    long long steps_ = 0;
    double originMs_ = 0; // real time at which step 0 began
};

} // namespace engine
