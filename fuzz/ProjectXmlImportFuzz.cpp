// A Microsoft Project XML file read into a project kernel. A file that is
// read gives one new page, and the kernel it made saves and loads again.

#include "KernelFuzzSupport.h"

#include "CMSProjectXmlReader.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Kernel kernel;
    CMSProjectXmlReader reader;
    bool const read = reader.ImportBytes(std::string_view(reinterpret_cast<char const*>(data), size), kernel.Raw());
    bool const hasPage = !kernel.Get<CKJProjectManager>()->CreateIteratorIn().IsEnd();
    FUZZ_CHECK(read == hasPage);
    FUZZ_CHECK(read || !reader.GetErrors().empty());
    if (read) {
        fuzz::Kernel loaded;
        FUZZ_CHECK(loaded.Load(kernel.Save()));
    }
    return 0;
}
