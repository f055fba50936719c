// Reads a native document's header and its document information (item 1)
// from the input, as the document and the thumbnailer read outside files.
// Whatever reads is written back and read again: the second reading must
// succeed and write the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CQKArch.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKSerializationManager.h"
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

    bool Read(std::vector<unsigned char>& bytes)
    {
        CQKArch load(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        int newer = 0;
        return m_manager.Serialize(&load, &newer) == 1;
    }

    std::vector<unsigned char> Write()
    {
        CQKArch store(nullptr, 0, CQKArch::smStore);
        if (m_manager.Serialize(&store, nullptr) != 1)
            std::abort();
        auto const* data = static_cast<unsigned char const*>(store.GetMemoryFile()->GetBuffer());
        return std::vector<unsigned char>(data, data + store.GetLength());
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
    if (!second.Read(written) || second.Write() != written)
        std::abort();
    return 0;
}
