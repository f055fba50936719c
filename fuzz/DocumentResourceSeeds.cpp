// Writes the seeds of the document resources' readers with our own
// writers: theme files (the built-in preset, one with a shape picture, one
// of version 1001) for ThemeFileFuzz, item 460 for StylePresetItemFuzz and
// item 430 for RasterImageStoreFuzz.
// Usage: DocumentResourceSeeds ROOT

#include "CKQVFRasterImageManager.h"
#include "PresetTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Missing parent folders are made first, so a caller can name a file in a folder that does not
// exist yet; a file already there is replaced.
void Put(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A one-colour picture, three pixels high. Cairo multiplies the colour by its alpha when painting:
// red 1.0 at alpha 0.8 is stored as about 204 of 255.
std::unique_ptr<GYBMContext> Picture(int width, double red)
{
    auto picture = std::make_unique<GYBMContext>();
    picture->Create(width, 3, GYPF_ARGB_PREMULTIPLIED);
    cairo_set_source_rgba(picture->GetContext(), red, 0.3, 0.6, 0.8);
    cairo_paint(picture->GetContext());
    return picture;
}

void ThemeSeeds(const std::filesystem::path& folder)
{
    preset_test::PresetDocument document;
    CKQStylePresetManager& presets = document.Presets();
    std::string bytes;
    presets.WritePresetFile(0, L"Default", nullptr, bytes);
    Put(folder / "default.zvsp", bytes);
    std::string older = bytes;
    // Only the low byte changes: the result is 1001 (0x03E9) as long as the next byte the writer
    // put there is already 03.
    older[4] = static_cast<char>(1001 & 0xFF);  // 1001: E9 03
    Put(folder / "version1001.zvsp", older.substr(0, older.size() - 4));
    // release() ends the unique_ptr's hold, so nothing here frees the picture after the call. This
    // must follow the two files above, which hold the preset before its pictures are set.
    presets.SetTopicShapeImageID(0, eKQPresetFloating, document.Pictures().AddNewImage(Picture(4, 1.0).release()));
    presets.SetTopicShapeImageID(0, eKQPresetCallout, document.Pictures().AddNewImage(Picture(7, 0.2).release()));
    presets.WritePresetFile(0, L"Oc\u00E9an", nullptr, bytes);
    Put(folder / "pictures.zvsp", bytes);
    const std::map<EKQPresetItem, CQKDStyle*> one{{eKQPresetRelation, presets.GetPresetItemStyle(0, eKQPresetRelation)}};
    presets.WritePresetFile(0, L"Relations", &one, bytes);
    Put(folder / "one-style.zvsp", bytes);
}

void PresetItemSeeds(const std::filesystem::path& folder)
{
    preset_test::PresetDocument document;
    CQKDStyleManager& styles = *document.Kernel().GetStyleManager();
    // Each call stores into a fresh archive, so a seed holds the presets as they stand at that
    // moment.
    auto write = [&document] {
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        document.Presets().Serialize(&archive);
        return preset_test::BytesOf(archive);
    };
    Put(folder / "default.item", write());
    // Both new presets are given this same map, and with it the same two style pointers.
    const std::map<EKQPresetItem, CQKDStyle*> more{{eKQPresetMainTopic, styles.CreateNewStyle(true, true)},
                                                   {eKQPresetRelation, styles.CreateNewStyle(true, true)}};
    document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Ocean", 2, more); });
    // The tree is spelled as a surrogate pair, D83C DF32 for U+1F332, so it takes two wide
    // characters even where one could hold it.
    document.Step([&](CKQStylePresetManager& p) { return p.CreateNewPreset(L"Forest \xD83C\xDF32", 0, more); });
    document.Step([&](CKQStylePresetManager& p) { return p.RemovePreset(1) ? 1 : 0; });
    Put(folder / "presets.item", write());
}

void RasterSeeds(const std::filesystem::path& folder)
{
    CKQVFRasterImageManager store;
    // The ids are named between BeforeSerialize and Serialize, and AfterSerialize ends the round
    // before the same store is written again.
    auto write = [&store](const std::set<int>& ids) {
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        store.BeforeSerialize(&archive);
        for (const int id : ids) store.AddSavingImage(id);
        store.Serialize(&archive);
        store.AfterSerialize(&archive);
        return preset_test::BytesOf(archive);
    };
    Put(folder / "empty.item", write({}));
    // Width and red differ per picture: i = 3 gives width 5 and red 0.375. Dividing by 8 instead
    // of 8.0 would make every red 0.
    for (int i = 0; i < 8; ++i) store.AddImage(std::shared_ptr<GYBMContext>(Picture(2 + i, i / 8.0)));
    Put(folder / "three-seven.item", write({3, 7}));
    // Nine ids are asked for from a store given eight pictures, so the list also covers an id
    // without a picture.
    Put(folder / "all.item", write({0, 1, 2, 3, 4, 5, 6, 7, 12}));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: DocumentResourceSeeds <root>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    ThemeSeeds(root / "ThemeFileFuzz");
    PresetItemSeeds(root / "StylePresetItemFuzz");
    RasterSeeds(root / "RasterImageStoreFuzz");
    return 0;
}
