// Writes seed documents for NativeDocumentFuzz into the folder given as the
// only argument, through our own writer: an empty document, one saved with
// the entries the document writes (its preview a small picture), and lists
// with repeated names, kept entries, an empty picture record, long texts and
// characters beyond the BMP.

#include <cstdio>
#include <string>

#include "CQKArch.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKSerializationManager.h"
#include "GYBMContext.h"

namespace {

using Fill = void (*)(CQKSerializeDocInfo&);

struct Seed {
    char const* name;
    Fill fill;
};

// A small opaque gradient, so the seed's PNG has more than one colour.
void AddPreview(CQKSerializeDocInfo& info)
{
    GYBMContext preview;
    if (!preview.Create(8, 6, GYPF_WORKING))
        return;
    for (int y = 0; y < preview.GetHeight(); ++y) {
        unsigned char* pixel = preview.GetImagePixels() + y * preview.GetBytesPerRow();
        for (int x = 0; x < preview.GetWidth(); ++x, pixel += 4) {
            pixel[0] = static_cast<unsigned char>(40 * y);
            pixel[1] = static_cast<unsigned char>(30 * x);
            pixel[2] = 200;
            pixel[3] = 255;
        }
    }
    preview.MarkPixelsChanged();
    info.AddBitmap(L"PreviewImage", &preview);
}

constexpr wchar_t const* kProperties[] = {L"Title", L"Subject", L"Author", L"Email",
                                          L"Manager", L"Company", L"Comments"};

Seed const kSeeds[] = {
    {"empty.wqzv", [](CQKSerializeDocInfo&) {}},
    {"saved.wqzv",
     [](CQKSerializeDocInfo& info) {
         for (wchar_t const* name : kProperties)
             info.AddString(name, L"");
         info.AddString(L"Save path", L"/home/user/Maps/Plan.wqzv");
         AddPreview(info);
         info.AddString(L"StickyMode", L"1");
     }},
    {"kept-entries.wqzv",
     [](CQKSerializeDocInfo& info) {
         info.AddString(L"Title", L"first");
         info.AddString(L"Title", L"second");
         info.AddString(L"Picture format", L"2");
         info.AddBitmap(L"PreviewImage", nullptr);
         info.AddString(L"Comments", L"Ren\u00E9e \xD83D\xDE00");
     }},
    {"long-texts.wqzv",
     [](CQKSerializeDocInfo& info) {
         for (int i = 0; i < 10; ++i)
             info.AddString(std::to_wstring(i).c_str(), std::wstring(static_cast<std::size_t>(100 * i), L'w').c_str());
     }},
};

bool WriteSeed(std::string const& folder, Seed const& seed)
{
    CQKSerializationManager manager;
    manager.SetApplicationFileType(CQKSerializationManager::kMapDocumentFileType);
    manager.SetWriteVersion(CQKSerializationManager::kMapDocumentVersion);
    CQKDocInfoSerializationItem info;
    manager.AddItem(&info);
    seed.fill(info.GetDocInfo());
    std::string const path = folder + "/" + seed.name;
    CQKArch store(path.c_str(), CQKArch::smStore);
    return store.IsOpen() && manager.Serialize(&store, nullptr) == 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    for (Seed const& seed : kSeeds) {
        if (!WriteSeed(argv[1], seed)) {
            std::fprintf(stderr, "cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
