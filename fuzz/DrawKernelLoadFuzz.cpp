// A drawing kernel's store read from outside bytes, as a document's draw
// kernel item and the copied-objects clipboard hand it over: loaded into an
// initialised kernel and pasted into another. Whatever loads must save,
// and a store saved from a loaded kernel must load and save to itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "DrawKernelFuzzSupport.h"
#include "QKDContext.h"
#include "QKDShapeDrawing.h"
#include "QKDrawKernel.h"

namespace {

using Kernel = fuzz::InitialisedDrawKernel;

// Every question a mouse movement or a drawing tool asks of a read shape
// drawing must end, whatever its numbers.
void AskShapes(CQKDrawKernel& kernel)
{
    std::vector<CQKDShapeDrawing*> const shapes = fuzz::LiveDrawings<CQKDShapeDrawing>(kernel);
    kernel.GetContext()->BeginUpdate();
    for (CQKDShapeDrawing* shape : shapes) {
        shape->SetSelectedFlag(true);
        TQKPoint<double> const origin = shape->GetOrigin();
        shape->MouseOn(TQKPoint<double>(origin.x + 3, origin.y + 3));
        shape->MouseOn(TQKRect<double>(origin.x, origin.y, origin.x + 10, origin.y + 10));
        shape->PreMouseOn(origin);
        shape->HitTest(origin);
        shape->RecalcNewRect();
        shape->RecalcInvalidateRect();
        shape->AddLine(0, 0, 1, 1);
        shape->InsertLine(0, 1, 1, 0, 5, 5);
    }
    kernel.GetContext()->EndUpdate();
}

}  // namespace

// Vector drawings measure their texts through Pango when read: fontconfig
// holds parts of its fonts' data through offsets the leak checker cannot
// follow, and loses a little each time it parses the system's
// configuration; no caller can avoid either.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const registered = (RegisterFrameworkClassRecords(), true);
    (void)registered;
    fuzz::Bytes const input(data, data + size);

    {
        Kernel pasting;
        QKPastedIDs pairs;
        fuzz::LoadArchive archive(input);
        pasting.kernel.GetContext()->BeginUpdate();
        pasting.kernel.GetObjectManager()->Paste(archive.get(), {}, pairs);
        pasting.kernel.GetContext()->EndUpdate();
        fuzz::SaveDrawKernel(pasting.kernel);
    }

    Kernel loading;
    if (!fuzz::LoadDrawKernel(loading.kernel, input))
        return 0;
    fuzz::Bytes const first = fuzz::SaveDrawKernel(loading.kernel);
    Kernel again;
    FUZZ_CHECK(fuzz::LoadDrawKernel(again.kernel, first));
    fuzz::Bytes const second = fuzz::SaveDrawKernel(again.kernel);
    Kernel last;
    FUZZ_CHECK(fuzz::LoadDrawKernel(last.kernel, second));
    FUZZ_CHECK(fuzz::SaveDrawKernel(last.kernel) == second);
    AskShapes(last.kernel);
    return 0;
}
