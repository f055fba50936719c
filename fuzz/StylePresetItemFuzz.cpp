// Item 460 of a native document, the style presets, from outside bytes,
// read after the document's draw kernel as a document read does: it reads
// or fails (an archive error, or an exception once the styles are bound)
// without harm, and presets it read write out and read back the same.
// Seeds: DocumentResourceSeeds writes the item with our writer.

#include "CKQStylePresetManager.h"
#include "FuzzCheck.h"
#include "PresetTestSupport.h"

#include <cstdint>
#include <exception>
#include <string>

namespace {

bool ReadItem(preset_test::PresetDocument& document, std::string bytes)
{
    bytes.push_back('\0');  // never an empty buffer; the archive reads only its size
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size() - 1), CQKArch::smLoad);
    document.Presets().Serialize(&archive);
    if (archive.HasError()) return false;
    try {
        document.Presets().AfterSerialize(&archive);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string WriteItem(preset_test::PresetDocument& document)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    document.Presets().BeforeSerialize(&archive);
    document.Presets().Serialize(&archive);
    document.Presets().AfterSerialize(&archive);
    FUZZ_CHECK(!archive.HasError());
    return preset_test::BytesOf(archive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    preset_test::PresetDocument document;
    if (!ReadItem(document, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    CKQStylePresetManager& presets = document.Presets();
    // Whatever the current ID, a document with presets has a current one.
    FUZZ_CHECK((presets.GetCurrentPreset() == nullptr) == (presets.GetPresetsCount() == 0));
    const std::string once = WriteItem(document);
    preset_test::PresetDocument again;
    FUZZ_CHECK(ReadItem(again, once));
    FUZZ_CHECK(WriteItem(again) == once);
    return 0;
}
