/*
 * Simulates readings as levels that drift exponentially towards targets chosen from the phase,
 * step and commands. An update moves the levels by the elapsed time, then jitters, rounds and
 * clamps them into the reported values. Jitter goes into the report only, so it does not build up
 * in the levels. Each reported channel draws from one shared generator, so the order of the jitter
 * calls is part of what a seed reproduces.
 */
#include "sim/live_readings.h"

#include <algorithm>
#include <cmath>

namespace le::sim {

namespace {

constexpr double kAmbientMat = 22;
constexpr double kAmbientSht = 21;
constexpr int kMotorDefaultSpeed = 84;  // 2520 rpm, the board's start speed
constexpr int kFanV1Speed = 50;
constexpr int kFanV2Speed = 49;

bool motorRuns(const ReadingInputs& in) {
    if (in.phase == 0) return in.testOutputs == 1 || in.testOutputs == 2;
    if (in.phase == 1) return in.step >= 3;  // "Starting M" is step 3
    return in.phase <= 6;
}

bool fansRun(const ReadingInputs& in) {
    if (in.phase == 0) return in.testOutputs == 1 || in.testOutputs == 3;
    if (in.phase == 1) return in.step >= 7;  // "Starting V1 & V2" is step 7
    return in.phase <= 6;
}

int clampReading(double v) {
    // 255 means "no reading" on several channels: keep live values below it.
    return static_cast<int>(std::clamp(std::lround(v), 0L, 254L));
}

}  // namespace

// The low bit is forced on because a xorshift state of zero would stay zero.
LiveReadings::LiveReadings(std::uint32_t seed) : rng_(seed * 2654435761u | 1u) {}

// Covers the share 1 - exp(-dt / tau) of the remaining distance: nothing for dt = 0, about 63 %
// when dt equals tau.
void LiveReadings::approach(Level& level, double target, long long dtMs) {
    const double k = 1.0 - std::exp(-static_cast<double>(dtMs) / level.tauMs);
    level.value += (target - level.value) * k;
}

int LiveReadings::jitter(double value, int amplitude) {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Tested after the generator has moved on, so a quiet channel still uses up one number and
    // leaves the other channels' sequence unchanged.
    if (value < 3) return clampReading(value);  // an idle channel stays quiet
    const int span = 2 * amplitude + 1;
    return clampReading(value + static_cast<int>(rng_ % static_cast<std::uint32_t>(span)) - amplitude);
}

ReadingValues LiveReadings::update(long long nowMs, const ReadingInputs& in) {
    // A clock that steps back counts as no time elapsed.
    const long long dt = started_ ? std::max(0LL, nowMs - lastMs_) : 0;
    started_ = true;
    lastMs_ = nowMs;

    const bool magnetronOn = in.phase >= 2 && in.phase <= 5;
    double lightTarget = 0;
    if (in.phase == 3 || in.phase == 4) lightTarget = 55;
    // With power 100 the light target is 120, the mat target 65 and the sht target 40.
    if (in.phase == 5) lightTarget = std::clamp(in.power + 20, 0, 240);
    double matTarget = kAmbientMat;
    if (magnetronOn) matTarget = in.phase == 5 ? 40 + in.power / 4.0 : 45;
    const double shtTarget = in.phase == 5 ? 30 + lightTarget / 12.0 : kAmbientSht;
    const int motorTarget = in.motorSpeed > 0 ? in.motorSpeed : kMotorDefaultSpeed;

    approach(lpc_, lightTarget, dt);
    approach(mat_, matTarget, dt);
    approach(sht_, shtTarget, dt);
    approach(rh_, 45, dt);
    approach(tachoM_, motorRuns(in) ? motorTarget : 0, dt);
    approach(tachoV1_, fansRun(in) ? kFanV1Speed : 0, dt);
    approach(tachoV2_, fansRun(in) ? kFanV2Speed : 0, dt);

    ReadingValues v;
    v.mat = jitter(mat_.value, 1);
    v.sht = jitter(sht_.value, 1);
    v.lpc = jitter(lpc_.value, 2);
    v.lfc = jitter(lpc_.value * 0.6, 2);
    v.lfc2 = jitter(lpc_.value * 0.5, 1);
    v.lfc3 = jitter(lpc_.value * 0.4, 1);
    v.vis = jitter(lpc_.value * 0.8, 2);
    v.ir = jitter(lpc_.value * 0.3, 1);
    v.rh = jitter(rh_.value, 1);
    v.tachoM = jitter(tachoM_.value, 1);
    v.tachoV1 = jitter(tachoV1_.value, 1);
    v.tachoV2 = jitter(tachoV2_.value, 1);
    last_ = v;
    return v;
}

}  // namespace le::sim
