// Writes the seeds of the text outline import's fuzz target with our own
// text outline writer: a map of two pages with notes, links and a
// character beyond U+FFFF in every form the writer has (tabs, blanks,
// numbers), each behind the target's selector byte (odd for numbered),
// and the same outline as UTF-8 and as big-endian UTF-16.
// Usage: TextOutlineSeeds FOLDER

#include "MapKernelFuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CKQExportOutline.h"
#include "CKQKernelOutlineDocument.h"
#include "KQSingleHyperLink.h"
#include "Utf16Text.h"

namespace {

void WriteSeed(std::filesystem::path const& folder, std::string const& name, bool numbered, std::string const& bytes)
{
    std::ofstream out(folder / name, std::ios::binary);
    out.put(numbered ? '\1' : '\0');
    out << bytes;
}

std::string ReadAll(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void BuildMap(fuzz::MapKernel& kernel)
{
    CKJProject* page = nullptr;
    CKJProject* other = nullptr;
    kernel.Edit([&] {
        page = kernel.Get<CKJProjectManager>()->NewProjectIn();
        other = kernel.Get<CKJProjectManager>()->NewProjectIn();
    });
    CKJTask* central = kernel.NewTask(page->AsTaskIn(), L"Gr\u00FC\u00DFe \U0001F600");
    CKJTask* a = kernel.NewTask(central, L"A");
    CKJTask* a1 = kernel.NewTask(a, L"A1");
    CKJTask* b = kernel.NewTask(central, L"B");
    kernel.NewTask(page->AsTaskIn(), L"Floating");
    kernel.NewTask(kernel.NewTask(other->AsTaskIn(), L"Other"), L"Below");
    kernel.Edit([&] {
        a->SetNote(L"first line\nsecond line");
        auto link = [](wchar_t const* target, EKQHyperLinkType type) {
            return CKQSingleHyperLink::MakeLinkString(CKQHyperLink(target, type, eKQHyperLinkSaveNone));
        };
        central->SetHyperlink(link(L"https://example.org/", eKQHyperLinkURL), 0);
        a1->SetHyperlink(link(L"mailto:someone@example.org", eKQHyperLinkEMail), 0);
        b->SetHyperlink(link(L"/home/user/plan.txt", eKQHyperLinkFile), 0);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    fuzz::MapKernel kernel;
    BuildMap(kernel);
    CKQKernelOutlineDocument document(kernel.Raw());
    struct Form {
        char const* name;
        wchar_t const* unit;
        bool numbered;
    } const forms[] = {{"tabs", L"\t", false}, {"blanks", L" ", false}, {"tabs-numbered", L"\t", true},
                       {"numbered", L"", true}};
    std::filesystem::path const written = folder / "written.txt";
    for (Form const& form : forms) {
        auto writer = CKQExportOutline::Create(CKQExportOutline::eKQExportOutlineTextOnly);
        writer->SetDocument(&document);
        if (!writer->WriteTopicsOutline(written.wstring(), {form.unit, true, true, form.numbered}))
            return 1;
        WriteSeed(folder, form.name, form.numbered, ReadAll(written));
    }
    std::string const tabs = ReadAll(written);
    std::filesystem::remove(written);
    // The "numbered" form last written: as UTF-8 with a mark, and big-endian.
    std::wstring units;
    for (std::size_t n = 2; n + 1 < tabs.size(); n += 2)
        units += static_cast<wchar_t>(static_cast<unsigned char>(tabs[n]) | static_cast<unsigned char>(tabs[n + 1]) << 8);
    WriteSeed(folder, "numbered-utf8", true, "\xEF\xBB\xBF" + platform::text::WideToUtf8(units));
    std::string bigEndian = "\xFE\xFF";
    for (std::size_t n = 2; n + 1 < tabs.size(); n += 2)
        bigEndian += std::string{tabs[n + 1], tabs[n]};
    WriteSeed(folder, "numbered-be", true, bigEndian);
    WriteSeed(folder, "windows-1252", false, "Gr\xFC\xDF" "e\n\tA \x80\n>>Note: \x93quoted\x94\n>>New Map\n\nB");
    return 0;
}
