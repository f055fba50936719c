// Writes the seeds of the OPML import's fuzz target with our own OPML
// writer: a map of two pages with notes, every link kind and topic links
// across the pages, and an outline as another outliner writes it.
// Usage: OPMLSeeds FOLDER

#include "MapKernelFuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "CKQOPMLExport.h"
#include "KQOPMLFile.h"
#include "KQSingleHyperLink.h"

namespace {

// Binary mode keeps the bytes as given, with no newline translation, which matters for the seed
// below that holds a raw \xE9 byte.
void WriteSeed(std::filesystem::path const& folder, std::string const& name, std::string const& bytes)
{
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
}

// Packs text and kind into one link string and stores it in an edit of its own. The target is a
// topic's ID for topic links; the callers pass -1 for every other kind.
void SetLink(fuzz::MapKernel& kernel, CKJTask* task, std::wstring const& text, EKQHyperLinkType kind, int target)
{
    kernel.Edit([&] {
        task->SetHyperlink(CKQSingleHyperLink::MakeLinkString(CKQHyperLink(text, kind, eKQHyperLinkSaveNone)), target);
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
    CKJProject* page = nullptr;
    CKJProject* other = nullptr;
    // The lambda captures by reference, so both page pointers are set once the edit returns and
    // can be used below.
    kernel.Edit([&] {
        page = kernel.Get<CKJProjectManager>()->NewProjectIn();
        other = kernel.Get<CKJProjectManager>()->NewProjectIn();
    });
    // Letters outside ASCII, markup characters and a character beyond the BMP make the writer both
    // encode and escape this text.
    CKJTask* central = kernel.NewTask(page->AsTaskIn(), L"Gr\u00FC\u00DFe & <\U0001F600>");
    CKJTask* a = kernel.NewTask(central, L"A");
    CKJTask* a1 = kernel.NewTask(a, L"A1");
    CKJTask* b = kernel.NewTask(central, L"B");
    CKJTask* c = kernel.NewTask(central, L"C");
    CKJTask* floating = kernel.NewTask(page->AsTaskIn(), L"Floating");
    // The inner call makes the second page's central topic, and the outer one hangs a child under
    // it; only the child is kept, as a link's end.
    CKJTask* below = kernel.NewTask(kernel.NewTask(other->AsTaskIn(), L"Other"), L"Below");
    kernel.Edit([&] { a->SetNote(L"first line\nsecond\tline"); });
    SetLink(kernel, central, L"https://example.org/?a=1&b=2", eKQHyperLinkURL, -1);
    SetLink(kernel, a1, L"someone@example.org", eKQHyperLinkEMail, -1);
    SetLink(kernel, b, L"/home/user/plan.txt", eKQHyperLinkFile, -1);
    SetLink(kernel, c, L"/home/user", eKQHyperLinkFolder, -1);
    // A topic link carries the ID twice, as text and as target, so both topics must exist before
    // this. The next call links back from the second page to the first.
    SetLink(kernel, floating, std::to_wstring(below->GetID()), eKQHyperLinkTopic, static_cast<int>(below->GetID()));
    SetLink(kernel, below, std::to_wstring(a->GetID()), eKQHyperLinkTopic, static_cast<int>(a->GetID()));
    CKQOPMLTree tree;
    tree.title = L"Plan";
    tree.ownerName = L"Ann";
    CKQOPMLExport exporter;
    // Both pages go into the same tree, so a single file holds them. Links and notes must be set
    // before this.
    exporter.AddPage(page, tree);
    exporter.AddPage(other, tree);
    WriteSeed(folder, "two-pages.opml", KQOPMLBytes(tree));
    // The \xE9 is one byte in the declared ISO-8859-1 and would be invalid as UTF-8 here, so
    // reading it right depends on the declaration. The last outline has a title but no text
    // attribute.
    WriteSeed(folder, "other-outliner.opml",
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<opml version=\"2.0\"><head><title>Feeds</title>"
              "<dateCreated>Mon, 1 Jan 2024</dateCreated></head><body><outline text=\"News\" created=\"x\">"
              "<outline text=\"Caf\xE9\" type=\"rss\" xmlUrl=\"http://example.org/rss\" url=\"http://example.org/\"/>"
              "<outline title=\"Untitled\" id=\"0\" url=\"Topic: 0\"/></outline></body></opml>\n");
    // A body without outlines: if it reads, the import target still expects a page with a central
    // topic.
    WriteSeed(folder, "empty-body.opml", "<opml><body/></opml>");
    return 0;
}
