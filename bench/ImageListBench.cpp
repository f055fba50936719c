// Adding pictures to an image list one after another, as a document's
// pictures are read or a clipart folder is loaded: each takes the lowest
// free ID, and the time per picture must not grow with the list.

#include "CVJImageList.h"
#include "GYBMContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_AddPicturesToImageList(benchmark::State& state)
{
    std::size_t const nPictures = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<GYBMContext>> bitmaps;
    for (std::size_t n = 0; n < nPictures; ++n)
        bitmaps.push_back(std::make_unique<GYBMContext>());
    for (auto _ : state) {
        CVJImageList list(false, 10000);
        for (auto const& bitmap : bitmaps)
            benchmark::DoNotOptimize(list.AddNewImage(bitmap.get()));
        if (list.GetCount() != nPictures)
            state.SkipWithError("a picture was refused");
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_AddPicturesToImageList)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
