// The finish of 1,000 working days of work from a start, on a calendar with
// 200 excepted days of its own that derives from the workspace calendar.

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJCalendarManagerMS.h"
#include "KJKernel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kMonday = 45292.0;  // 1 January 2024
constexpr double kThousandDays = 1000.0 / 3.0;

struct CalendarSetup {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CKJCalendarMS* calendar = nullptr;

    // nSpacing: calendar days between two excepted days.
    explicit CalendarSetup(int nSpacing)
    {
        auto* pManager = kernel->GetObjectManager()->GetManager<CKJCalendarManagerMS>();
        kernel->BeginUpdate();
        calendar = pManager->NewCalendarIn();
        for (int i = 0; i < 200; ++i)
            calendar->SetExceptedDay(kMonday + 1 + i * nSpacing, true);
        pManager->GetWorkspaceCalendarIn()->SetExceptedDay(kMonday + 30, true);
        kernel->EndUpdate();
    }
};

// The excepted days fall inside the span of the work, one every week.
void FinishOfThousandDaysExceptedDaysWeekly(benchmark::State& state)
{
    CalendarSetup setup(7);
    double dFinish = 0.0;
    for (auto _ : state) {
        setup.calendar->GetFinish(kMonday + 1.0 / 3.0, kThousandDays, dFinish, nullptr);
        benchmark::DoNotOptimize(dFinish);
    }
}
BENCHMARK(FinishOfThousandDaysExceptedDaysWeekly)->Unit(benchmark::kMicrosecond);

// The excepted days are a fortnight apart, so most weeks are crossed whole.
void FinishOfThousandDaysExceptedDaysFortnightly(benchmark::State& state)
{
    CalendarSetup setup(14);
    double dFinish = 0.0;
    for (auto _ : state) {
        setup.calendar->GetFinish(kMonday + 1.0 / 3.0, kThousandDays, dFinish, nullptr);
        benchmark::DoNotOptimize(dFinish);
    }
}
BENCHMARK(FinishOfThousandDaysExceptedDaysFortnightly)->Unit(benchmark::kMicrosecond);

// The start of the same work, placed backward from its finish.
void StartOfThousandDaysExceptedDaysWeekly(benchmark::State& state)
{
    CalendarSetup setup(7);
    double dFinish = 0.0;
    setup.calendar->GetFinish(kMonday + 1.0 / 3.0, kThousandDays, dFinish, nullptr);
    double dStart = 0.0;
    for (auto _ : state) {
        setup.calendar->GetStart(dFinish, kThousandDays, dStart, nullptr);
        benchmark::DoNotOptimize(dStart);
    }
}
BENCHMARK(StartOfThousandDaysExceptedDaysWeekly)->Unit(benchmark::kMicrosecond);

}  // namespace
