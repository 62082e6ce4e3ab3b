#pragma once
// What the benchmark programs with a summary of their own share: a run's
// time in seconds, and a main that reports through the program's reporter.
#include <benchmark/benchmark.h>

namespace bench {

// The real time of one iteration of `run`, in seconds.
inline double secondsOf(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// The processor time of one iteration of `run`, in seconds: on a machine
// shared with other work, what the work itself costs.
inline double cpuSecondsOf(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Runs the benchmarks the command line asks for, reported to `reporter`.
inline int runReportedTo(benchmark::BenchmarkReporter& reporter, int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
