// What a log write and a capture cost: a write with writes off should cost only the
// packaging of its action; capturing into a full buffer stays constant time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.h"
#include "utils/extended_stack.h"
#include "utils/nimbrel_log.h"

namespace {

using Nimbrel::Utils::ExtendedStack;
using Nimbrel::Utils::NimbrelLog;

void BM_NimbrelLogFormatWriteDropped(benchmark::State& state) {
    int value = 7;
    for (auto _ : state) {
        // The gate as the shipped build has it, so this measures the packaging alone.
        NimbrelLog::CheckLogAs<false>([&] { NimbrelLog::LogFormat("{0} of {1}", value, "fighters"); });
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_NimbrelLogFormatWriteDropped);

void BM_NimbrelLogFormatWriteToQuietEngineLog(benchmark::State& state) {
    const bool console = eng::Log::ConsoleEnabled();
    eng::Log::SetConsoleEnabled(false);
    int value = 7;
    for (auto _ : state) NimbrelLog::LogFormat("{0} of {1}", value, "fighters");
    eng::Log::SetConsoleEnabled(console);
}
BENCHMARK(BM_NimbrelLogFormatWriteToQuietEngineLog);

void BM_NimbrelLogCaptureIntoFullBuffer(benchmark::State& state) {
    const bool console = eng::Log::ConsoleEnabled();
    eng::Log::SetConsoleEnabled(false);
    NimbrelLog::SetHandlingEnabled(true);
    const std::string text = "error text";
    for (int i = 0; i < NimbrelLog::c_BufferSize; ++i) NimbrelLog::HandleLog(text, "", eng::LogType::Error);
    for (auto _ : state) NimbrelLog::HandleLog(text, "", eng::LogType::Error);
    NimbrelLog::SetHandlingEnabled(false);
    NimbrelLog::Clear();
    eng::Log::SetConsoleEnabled(console);
}
BENCHMARK(BM_NimbrelLogCaptureIntoFullBuffer);

void BM_ExtendedStackPushOntoFullStack(benchmark::State& state) {
    ExtendedStack<int> stack(static_cast<std::int32_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) stack.Push(i);
    int v = 0;
    for (auto _ : state) stack.Push(++v);
    benchmark::DoNotOptimize(stack.Count());
}
BENCHMARK(BM_ExtendedStackPushOntoFullStack)->Arg(100)->Arg(100000);

}  // namespace
