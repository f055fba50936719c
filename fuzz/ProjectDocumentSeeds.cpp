// Writes seeds for ProjectDocumentImportFuzz into the folder given as the
// only argument: planner project documents wrapped around what our project
// kernel writes (an empty kernel and one with something of every kind, in
// the planner's own container and in the default one), and native maps
// written by the document object with their last item cut, which only the
// salvage reads.

#include <cstdio>
#include <fstream>
#include <string>

#include "CKQDocument.h"
#include "FileSystemPath.h"
#include "FileBytes.h"
#include "IKJTask.h"
#include "KernelFuzzSupport.h"
#include "ProjectDocumentBytes.h"

namespace {

bool Write(std::string const& path, std::string const& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    return static_cast<bool>(file);
}

bool WriteCutMap(std::string const& folder, char const* name, int pages)
{
    CKQDocument document;
    document.Initialize();
    for (int page = 0; page < pages; ++page)
        document.AddPage({0.0, 0.0});
    std::string const whole = folder + "/whole.wqzv";
    if (document.DoSaveDocument(*platform::filesystem::FromFileSystem(whole), L"") != 0)
        return false;
    std::string const bytes = ReadFile(whole);
    std::remove(whole.c_str());
    return bytes.size() > 8 && Write(folder + "/" + name, bytes.substr(0, bytes.size() - 8));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    std::string const folder = argv[1];
    using project_document_bytes::ProjectDocumentBytes;
    fuzz::Kernel empty;
    fuzz::RichKernel rich;
    bool const written = Write(folder + "/empty.wqp", ProjectDocumentBytes(*empty.Raw())) &&
                         Write(folder + "/rich.wqp", ProjectDocumentBytes(*rich.kernel.Raw())) &&
                         Write(folder + "/rich-default-type.kjr",
                               ProjectDocumentBytes(*rich.kernel.Raw(), {0x37898563, 9, 30})) &&
                         WriteCutMap(folder, "one-page-cut.wqzv", 1) && WriteCutMap(folder, "two-pages-cut.wqzv", 2);
    if (!written) {
        std::fprintf(stderr, "could not write the seeds\n");
        return 1;
    }
    return 0;
}
