#include "KQReadWindow.h"

#include "CQKMemoryFile.h"
#include "IQKFile.h"

// A copy of the whole file in memory first was as long as the file (300 MB
// at 100,000 topics) and had to be made before anything was read.
std::unique_ptr<CQKMemoryFile> KQOpenReadWindow(std::wstring const& path)
{
    std::unique_ptr<IQKFile> file = IQKFile::Create(path.c_str(), IQKBaseFileStream::omRead | IQKBaseFileStream::omBinary);
    if (!file->IsOpen())
        return nullptr;
    auto window = std::make_unique<CQKMemoryFile>(std::move(file), kKQReadMargin);
    if (window->GetLength() <= kKQReadMargin)
        return nullptr;
    return window;
}
