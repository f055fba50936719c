// A whole theme file from outside bytes (the themes folder, a file the user
// picks): it loads as a new current preset or changes nothing at all (no
// object, style, picture or preset added); a preset it loaded saves as a
// theme file that loads again with the same name, sub count and items.
// Seeds: DocumentResourceSeeds writes theme files with our writer.

#include "CKQStylePresetManager.h"
#include "FuzzCheck.h"
#include "PresetTestSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    preset_test::PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    const std::size_t objects = document.ObjectCount();
    const std::size_t styles = document.StyleCount();
    const std::size_t pictures = document.Pictures().GetCount();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int id = document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(bytes); });
    if (id < 0) {
        FUZZ_CHECK(id == -1);
        FUZZ_CHECK(document.ObjectCount() == objects);
        FUZZ_CHECK(document.StyleCount() == styles);
        FUZZ_CHECK(document.Pictures().GetCount() == pictures);
        FUZZ_CHECK(presets.GetPresetsCount() == 1 && presets.GetCurrentPresetID() == 0);
        return 0;
    }
    FUZZ_CHECK(id == 1 && presets.GetCurrentPresetID() == 1);
    FUZZ_CHECK(presets.GetPresetItemsCount(id) > 0);
    FUZZ_CHECK(!presets.GetPresetNameByID(id).empty());

    std::string saved;
    FUZZ_CHECK(presets.WritePresetFile(id, presets.GetPresetNameByID(id), nullptr, saved));
    const int again = document.Step([&](CKQStylePresetManager& p) { return p.LoadPresetFromBytes(saved); });
    FUZZ_CHECK(again == 2);
    FUZZ_CHECK(presets.GetPresetNameByID(again) == presets.GetPresetNameByID(id));
    FUZZ_CHECK(presets.GetPresetSubCnt(again) == presets.GetPresetSubCnt(id));
    FUZZ_CHECK(presets.GetPresetItemsCount(again) == presets.GetPresetItemsCount(id));
    for (int item = 0; item < kKQPresetItemCount; ++item) {
        const auto kind = static_cast<EKQPresetItem>(item);
        FUZZ_CHECK((presets.GetPresetItemStyle(id, kind) == nullptr) == (presets.GetPresetItemStyle(again, kind) == nullptr));
        FUZZ_CHECK((presets.GetTopicShapeImageID(id, kind) < 0) == (presets.GetTopicShapeImageID(again, kind) < 0));
    }
    // The document's undo takes both presets away again.
    FUZZ_CHECK(document.Undo().Undo() && document.Undo().Undo());
    FUZZ_CHECK(presets.GetPresetsCount() == 1 && presets.GetCurrentPresetID() == 0);
    return 0;
}
