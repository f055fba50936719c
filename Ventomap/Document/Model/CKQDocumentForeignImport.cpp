// The document's imports of foreign maps: a companion library reads the
// file into exchange records, which become new pages.

#include "CKQDocument.h"

#include "CKQApplication.h"
#include "CKQManImporter.h"
#include "CKQVozuDevViewController.h"
#include "CQKLibraryLoader.h"
#include "CQKStateUndoManager.h"
#include "DocumentStrings.h"
#include "IKQAppFunctions.h"
#include "IKJProject.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKKernel.h"
#include "IQKKernelProperty.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQImportHistory.h"
#include "KQRepositionOff.h"
#include "Utf16Text.h"
#include "VORERecords.h"

#include <memory>
#include <string>
#include <vector>

namespace kq_foreign_import {

using ImportVOreXmlFile = int (*)(char const* path, VORE_CENTRAL_TOPIC* root);
using ImportZV4 = int (*)(char const* utf8Path, std::vector<std::vector<VORE_TOPIC*>*>* pages);
using ShutdownImportZV4 = void (*)();
// Optional: a loader that has it measures pictures and offsets at the
// display's resolution, one without it at 72 dots per inch.
using SetDisplayResolutionZV4 = void (*)(double dpi);

// Pairs a kernel property with a pointer to a member of the root record, so one loop in
// SetTextProperties can copy whichever fields a table lists.
struct TextProperty {
    int id;
    std::string VORE_CENTRAL_TOPIC::*field;
};

// The document information the readers hand over, as kernel properties.
constexpr TextProperty kMindManagerProperties[] = {
    {288, &VORE_CENTRAL_TOPIC::m_sDocTitle}, {289, &VORE_CENTRAL_TOPIC::m_sSubject},
    {290, &VORE_CENTRAL_TOPIC::m_sAuthor},   {291, &VORE_CENTRAL_TOPIC::m_sAuthorEmail},
    {292, &VORE_CENTRAL_TOPIC::m_sManager},  {293, &VORE_CENTRAL_TOPIC::m_sCompany},
    {294, &VORE_CENTRAL_TOPIC::m_sComments},
};
// Has no entries for 291 and 292, so an import through the older loader leaves these two
// properties as they are instead of writing empty text over them.
constexpr TextProperty kOlderProperties[] = {
    {288, &VORE_CENTRAL_TOPIC::m_sDocTitle}, {289, &VORE_CENTRAL_TOPIC::m_sSubject},
    {290, &VORE_CENTRAL_TOPIC::m_sAuthor},   {293, &VORE_CENTRAL_TOPIC::m_sCompany},
    {294, &VORE_CENTRAL_TOPIC::m_sComments},
};
constexpr int kAutoNumberingProperty = 304;
// Both imports divide this range by weights that add up to 1: 0.25 + 0.5 + 0.25 for the
// single-root reader, 0.2 + 0.8 for the older loader. A changed weight needs a matching change in
// its partners.
constexpr int kProgressRange = 1000;

std::wstring Wide(std::string const& text)
{
    return platform::text::Utf8ToWide(text).value_or(std::wstring(text.begin(), text.end()));
}

// Gives null when there is no library, so callers test only the returned pointer. The cast checks
// nothing: the function type named by the caller must match the signature the library exports.
template <typename Function>
Function EntryPoint(CQKLibraryLoader const* library, char const* name)
{
    return library != nullptr ? reinterpret_cast<Function>(library->GetAddress(name)) : nullptr;
}

// N is deduced from the table, so tables of different lengths share this code. Each listed field
// is written even when it is empty, which replaces any earlier value; a kernel without a property
// store is left alone.
template <std::size_t N>
void SetTextProperties(IQKKernel* kernel, VORE_CENTRAL_TOPIC const& root, TextProperty const (&properties)[N])
{
    IQKKernelProperty* store = KQPropertiesOf(kernel);
    if (store == nullptr)
        return;
    kernel->BeginUpdate();
    for (TextProperty const& property : properties)
        store->SetPropertyValue(property.id, Wide(root.*property.field));
    kernel->EndUpdate();
}

// The older loader keeps its records until it is shut down, whatever way
// the import ends.
class LoaderShutdown {
public:
    explicit LoaderShutdown(CQKLibraryLoader const* loader) : m_loader(loader) {}
    ~LoaderShutdown()
    {
        // A null loader or an absent entry point makes this a no-op.
        if (auto shutdown = EntryPoint<ShutdownImportZV4>(m_loader, "ShutdownImportZV4"))
            shutdown();
    }
    // A copy would call the shutdown a second time from its own destructor.
    LoaderShutdown(LoaderShutdown const&) = delete;
    LoaderShutdown& operator=(LoaderShutdown const&) = delete;

private:
    CQKLibraryLoader const* m_loader;
};

// The progress dialog closes however the import ends.
class ProgressScope {
public:
    // Opens the dialog and sets the whole range, but begins no sub-range: the importing method
    // begins the first one itself.
    explicit ProgressScope(CKQDocument& document) : m_document(document)
    {
        m_document.CreateProgressDialog(DocumentString(EDocumentString::Loading));
        m_document.SetRangeProgress(0, kProgressRange);
    }
    ~ProgressScope() { m_document.EndProgressDialog(); }
    ProgressScope(ProgressScope const&) = delete;
    ProgressScope& operator=(ProgressScope const&) = delete;

    // Ends the running sub-range before weighting and starting the next, so one must already be
    // open. The last one started here is ended by the caller.
    void Next(double weight, int steps)
    {
        m_document.EndSubRangeProgress();
        m_document.SetSubRangeKoefProgress(weight);
        m_document.BeginSubRangeProgress(steps);
    }

private:
    CKQDocument& m_document;
};

}  // namespace kq_foreign_import

int CKQDocument::DoImportMindManager(std::wstring const& path)
{
    CKQApplication* application = GetKQApplication();
    // Without an application the reader is null, and the overload below then returns 0 before
    // opening a dialog.
    return DoImportMindManager(path, application != nullptr ? application->GetImportVOreLibrary() : nullptr);
}

int CKQDocument::DoImportMindManager(std::wstring const& path, CQKLibraryLoader const* reader)
{
    using namespace kq_foreign_import;
    auto const import = EntryPoint<ImportVOreXmlFile>(reader, "ImportVOreXmlFile");
    if (import == nullptr)
        return 0;
    // Owns the record tree for the whole import. The importer and the property copy only borrow
    // it, so it must outlive both.
    auto root = std::make_unique<VORE_CENTRAL_TOPIC>();
    ProgressScope progress(*this);
    SetSubRangeKoefProgress(0.25);
    BeginSubRangeProgress(1);
    // Leaves before any page is made, so a failed read adds nothing to the document.
    if (import(platform::text::WideToUtf8(path).c_str(), root.get()) == 0)
        return 0;
    progress.Next(0.5, 1);
    {
        KQImportHistory const history(m_pUndo);
        CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
        {
            // The inner block ends this guard and the importer before the loop below arranges the
            // pages.
            KQRepositionOff const reposition(branches);
            CKQManImporter importer(*this, CKQManImporter::eMindManager);
            // Order matters: Process addresses its page by index, so the page has to be created
            // and connected first.
            importer.CreateProjects(1);
            ConnectPages();
            importer.Process(0, {root.get()});
            progress.Next(0.25, 1);
            SetTextProperties(m_pKernel.get(), *root, kMindManagerProperties);
        }
        // Goes over every page of the document, not just the one created above, and skips a page
        // that has no central topic or no branch for it.
        for (int n = 0; n < GetPageCount(); ++n) {
            IKQBranchPos* central = branches->FindMainIdea(GetPage(n));
            if (central == nullptr || central->GetBranch() == nullptr)
                continue;
            m_pKernel->BeginUpdate();
            // The branch's own subtopic order is passed back in, so no new order is chosen here.
            branches->ArrangeBranches(central, 0, central->GetBranch()->GetSubtopicOrder());
            m_pKernel->EndUpdate();
        }
    }
    EndSubRangeProgress();
    SetModified(false);
    return 1;
}

int CKQDocument::DoImportVozuDevOld(std::wstring const& path)
{
    CKQApplication* application = GetKQApplication();
    return DoImportVozuDevOld(path, application != nullptr ? application->GetImportZV4Library() : nullptr);
}

int CKQDocument::DoImportVozuDevOld(std::wstring const& path, CQKLibraryLoader const* loader)
{
    using namespace kq_foreign_import;
    auto const import = EntryPoint<ImportZV4>(loader, "ImportZV4");
    if (import == nullptr)
        return 0;
    ProgressScope progress(*this);
    SetSubRangeKoefProgress(0.2);
    BeginSubRangeProgress(1);
    // Has to come before the import call, because the loader measures while it reads.
    if (auto const resolution = EntryPoint<SetDisplayResolutionZV4>(loader, "SetDisplayResolutionZV4"))
        resolution(IKQAppFunctions::GetKQAppFunctions()->GetDisplayHorzRes());
    std::vector<std::vector<VORE_TOPIC*>*> pages;
    int result = 0;
    {
        // The page lists hold plain pointers to records the loader owns. Pages are therefore made
        // inside this block; once the guard has run, the pointers in the outer vector must not be
        // followed.
        LoaderShutdown const shutdown(loader);
        result = import(platform::text::WideToUtf8(path).c_str(), &pages);
        EndSubRangeProgress();
        // A nonzero code from the loader is passed on unchanged, but becomes 0 if its records
        // cannot be turned into pages.
        if (result != 0)
            result = MakeOlderPages(pages) ? result : 0;
    }
    SetModified(false);
    return result;
}

bool CKQDocument::MakeOlderPages(std::vector<std::vector<VORE_TOPIC*>*> const& pages)
{
    using namespace kq_foreign_import;
    // A page without roots has nothing to be made from.
    auto const firstRoot = [&](std::size_t page) -> VORE_CENTRAL_TOPIC* {
        // A null page, an empty page and a first record that is not a central topic all give null.
        return pages[page] != nullptr && !pages[page]->empty() ? dynamic_cast<VORE_CENTRAL_TOPIC*>(pages[page]->front())
                                                              : nullptr;
    };
    // Checks all pages before creating one: if the second of three has no usable root, the import
    // is refused with nothing made. An empty list passes, which is why the document information
    // below is guarded separately.
    for (std::size_t n = 0; n < pages.size(); ++n)
        if (firstRoot(n) == nullptr)
            return false;
    SetSubRangeKoefProgress(0.8);
    // One step per page: with four pages, each NextSubStepProgress call below accounts for one of
    // four steps.
    BeginSubRangeProgress(static_cast<int>(pages.size()));
    KQImportHistory const history(m_pUndo);
    CKQManImporter importer(*this, CKQManImporter::eOlderNative);
    importer.CreateProjects(static_cast<int>(pages.size()));
    ConnectPages();
    for (std::size_t n = 0; n < pages.size(); ++n) {
        std::wstring const title = Wide(firstRoot(n)->m_sTitle);
        // A page whose first root has no title keeps the name it was created with.
        if (!title.empty()) {
            m_pKernel->BeginUpdate();
            GetPage(static_cast<int>(n))->AsTask()->SetName(title);
            m_pKernel->EndUpdate();
        }
    }
    if (!pages.empty()) {
        // Document information comes from the first root of the first page alone; what the other
        // roots carry in these fields is not used.
        SetTextProperties(m_pKernel.get(), *firstRoot(0), kOlderProperties);
        if (IQKKernelProperty* store = KQPropertiesOf(m_pKernel.get())) {
            m_pKernel->BeginUpdate();
            // The comparison stores a bool, so any nonzero numbering value becomes true.
            store->SetPropertyValue(kAutoNumberingProperty, firstRoot(0)->m_nAutoNumbering != 0);
            m_pKernel->EndUpdate();
        }
    }
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // Passes all roots of the page, not just the first one that supplied its title.
        importer.Process(static_cast<int>(n), *pages[n]);
        NextSubStepProgress();
    }
    EndSubRangeProgress();
    return true;
}
