// Reads a map's start as the thumbnailer does, up to its preview picture,
// and scales what it finds as the command would for a 256-pixel thumbnail.
// Any input must end in a picture or none: no crash, no hang, no read past
// the bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "CQKArch.h"
#include "KQMapPreviewReader.h"
#include "KQThumbnailer.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::vector<unsigned char> input(data, data + size);
    input.reserve(1);  // a buffer even for empty input: without one the archive makes its own
    CQKArch archive(input.data(), static_cast<QKULong>(input.size()), CQKArch::smLoad);
    std::unique_ptr<GYBMContext> const preview = KQMapPreviewReader::Read(archive);
    if (preview != nullptr)
        KQThumbnailer::Fit(*preview, 256);
    return 0;
}
