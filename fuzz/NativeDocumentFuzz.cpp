// Reads a native document's header and its document information (item 1)
// from the input, as the document and the thumbnailer read outside files,
// letting go of the bytes once the items are read, as the document does.
// Whatever reads is written back and read again: the second reading must
// succeed and find the same entries (pictures compare by size: pixels with
// partial alpha may move by one unit through premultiplication).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CQKArch.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKDocInfoPictureItem.h"
#include "CQKDocInfoStringItem.h"
#include "CQKSerializationManager.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"

namespace {

class MapDocument {
public:
    MapDocument()
    {
        m_manager.SetApplicationFileType(CQKSerializationManager::kMapDocumentFileType);
        m_manager.SetWriteVersion(CQKSerializationManager::kMapDocumentVersion);
        m_manager.AddItem(&m_info);
    }

    // As the document reads a file: once every item is read, the archive
    // lets go of the bytes before the items' hooks run, which must then
    // need them no more.
    bool Read(std::vector<unsigned char>& bytes)
    {
        CQKArch load(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        int newer = 0;
        int released = 0;
        auto const releaseBytes = [&load, &released] {
            ++released;
            load.GetMemoryFile()->AttachBuffer(nullptr, 0);
        };
        bool const read = m_manager.Serialize(&load, &newer, releaseBytes) == 1;
        if (released != (read ? 1 : 0))
            std::abort();
        return read;
    }

    std::vector<unsigned char> Write()
    {
        CQKArch store(nullptr, 0, CQKArch::smStore);
        if (m_manager.Serialize(&store, nullptr) != 1)
            std::abort();
        auto const* data = static_cast<unsigned char const*>(store.GetMemoryFile()->GetBuffer());
        return std::vector<unsigned char>(data, data + store.GetLength());
    }

    // Each entry as its type, name and text or picture size.
    std::vector<std::wstring> Describe() const
    {
        std::vector<std::wstring> lines;
        CQKSerializeDocInfo const& info = m_info.GetDocInfo();
        for (std::size_t i = 0; i < info.GetCount(); ++i) {
            CQKDocInfoCustomItem const* entry = info.GetItemAt(i);
            std::wstring line = std::to_wstring(entry->GetType()) + L":" + entry->GetName() + L"=";
            if (auto const* text = dynamic_cast<CQKDocInfoStringItem const*>(entry))
                line += text->GetString();
            else if (GYBMContext const* bitmap = static_cast<CQKDocInfoPictureItem const*>(entry)->GetContext())
                line += std::to_wstring(bitmap->GetWidth()) + L"x" + std::to_wstring(bitmap->GetHeight());
            lines.push_back(line);
        }
        return lines;
    }

private:
    CQKSerializationManager m_manager;
    CQKDocInfoSerializationItem m_info;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::vector<unsigned char> input(data, data + size);
    input.reserve(1);  // a buffer even for empty input: without one the archive makes its own
    MapDocument first;
    if (!first.Read(input))
        return 0;
    std::vector<unsigned char> written = first.Write();
    MapDocument second;
    if (!second.Read(written) || second.Describe() != first.Describe())
        std::abort();
    return 0;
}
