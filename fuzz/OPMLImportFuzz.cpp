// An OPML file read and imported into a map kernel. A file that is read
// gives one page with at least one central topic, keeps the map's
// promises, writes again as OPML that reads back with the same number of
// outlines, and what the import made saves and loads again.

#include "MapKernelFuzzSupport.h"

#include "CKQOPMLExport.h"
#include "CKQOPMLImport.h"
#include "KQOPMLFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    SKQOPMLReadResult const read = KQReadOPML(std::string_view(reinterpret_cast<char const*>(data), size));
    if (!read.tree)
        return 0;
    fuzz::MapKernel kernel;
    IKJProject* page = nullptr;
    kernel.Edit([&] { page = CKQOPMLImport(kernel.Raw()).Import(*read.tree); });
    FUZZ_CHECK(page != nullptr);
    FUZZ_CHECK(page->GetTreeItemManager()->GetRoot()->GetSubTreeItemCount() >= 1);
    fuzz::CheckMapKernel(kernel);

    CKQOPMLTree written;
    CKQOPMLExport().AddPage(page, written);
    SKQOPMLReadResult const again = KQReadOPML(KQOPMLBytes(written));
    FUZZ_CHECK(again.tree.has_value());
    FUZZ_CHECK(again.tree->Count() == written.Count());
    fuzz::MapKernel loaded;
    FUZZ_CHECK(loaded.Load(kernel.Save()));
    return 0;
}
