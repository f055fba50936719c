/*
 * Holds one map document together: it creates the kernel, undo manager, view, drawing, topic,
 * preset and image managers, hands them to one another and registers the saved parts with the
 * serialization manager. Initialize must run before the page, property and title methods have
 * anything to work on, and the destructor takes the parts down users first. Page changes run
 * inside an undo group and a kernel update. The modified state is found by comparing the current
 * undo command's ID with the one recorded at the last save. Progress calls go to a dialog that may
 * be absent, and nested runs are counted.
 */
#include "CKQDocument.h"

#include <algorithm>

#include <array>
#include <variant>

#include "CKQApplication.h"
#include "CKQDrawKernelItem.h"
#include "CKQPageViewsItem.h"
#include "CKQStylePresetManager.h"
#include "CKQTopicDataManager.h"
#include "CKQVFRasterImageManager.h"
#include "CKQViewManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKApplicationAutosaveController.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKKernel.h"
#include "CQKSerializationKernelItem.h"
#include "CQKSerializationManager.h"
#include "CQKStateUndoManager.h"
#include "CQKVariant.h"
#include "CQKXMLArch.h"
#include "CVJFormatManager.h"
#include "CVJImageList.h"
#include "DocumentStrings.h"
#include "GYVectorFormatManager.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQDlgProgress.h"
#include "IKQDocumentListener.h"
#include "EKQGlobalImages.h"
#include "FreeHeap.h"
#include "IQKCommand.h"
#include "IQKKernelProperty.h"
#include "KJProjectManager.h"
#include "KQBranchManager.h"
#include "KQDefaultShapes.h"
#include "KQDocumentKernel.h"
#include "QKSmallBlockPool.h"
#include "KQKernel.h"
#include "QKURLEncoding.h"
#include "RtfReader.h"

namespace kq_document {

// The settings a new document keeps in its kernel's property store.
struct SDefaultProperty {
    int id;
    // The alternative held decides the type the property is stored with, so write 0.5 for a double
    // and false for a bool. An EDocumentString is turned into its text when a document is created.
    std::variant<int, double, bool, wchar_t const*, EDocumentString> value;
};

// Keep the 25 equal to the number of entries: a larger number compiles and adds entries of ID 0
// holding the integer 0, which would be stored like the others.
constexpr std::array<SDefaultProperty, 25> kDefaultProperties = {{
    {288, L""}, {289, L""}, {290, L""}, {291, L""}, {292, L""}, {293, L""}, {294, L""},
    {296, 0},
    {297, 1},     // preview: 1 the page preview, 2 a picture of image list 1, else none
    {298, -1},    // the picture of image list 1 for preview 2
    {300, 2},     // print size: fit to pages
    {301, 0},     // pages to fit: one
    {302, 0.5},   // print margins in centimetres
    {303, false}, // print marks
    {304, false}, // automatic numbering of topics
    {305, 0xFEF6F4},
    {306, -1},    // background picture ID
    {307, L""},   // background picture path
    {308, true},
    {309, true},  // print the background
    {310, EDocumentString::MainIdea},
    {311, EDocumentString::FloatingTopic},
    {312, EDocumentString::Callout},
    {313, EDocumentString::MainTopic},
    {320, EDocumentString::Subtopic},
}};

}  // namespace kq_document

CKQDocument::CKQDocument(IQKDocumentController* controller) : CQKDocument(controller)
{
    // Autosave knows the document from here on, although its kernel and managers do not exist
    // until Initialize has run.
    CQKApplicationAutosaveController::GetSharedApplicationAutosaveController().AddDocument(this);
}

CKQDocument::~CKQDocument()
{
    // Comes before the rest so that autosave no longer holds this document while its parts are
    // being destroyed.
    CQKApplicationAutosaveController::GetSharedApplicationAutosaveController().RemoveDocument(this);
    // Only the copy this document wrote (or took over at a restore) goes: an
    // entry an earlier run left under the same path stays for the restore
    // offer.
    DiscardAutosaveCopy();

    // The items first, so none is left registered with a manager that goes.
    m_pSerialization.reset();
    m_pKernelItem.reset();
    m_pShapes.reset();
    // Initialize registered the topic data by a raw pointer, so it must be taken out of the
    // kernel's event manager before it is destroyed; the views below are handled the same way.
    if (m_pKernel != nullptr && m_pTopicData != nullptr)
        m_pKernel->GetExternalEventManager()->RemoveListener(m_pTopicData.get());
    if (m_pKernel != nullptr && m_pViews != nullptr)
        m_pKernel->GetExternalEventManager()->RemoveListener(m_pViews.get());
    m_pPageViewsItem.reset();
    m_pViews.reset();
    m_pTopicData.reset();
    // The presets were built on the draw kernel and the first image list, so they go before both.
    m_pPresets.reset();
    m_pDrawKernelItem.reset();
    m_pDrawKernel.reset();
    m_pXMLArch.reset();
    m_pImages1.reset();
    m_pImages2.reset();
    m_pFormats.reset();
    m_pKernel.reset();
    // The draw manager was given a raw pointer to these images, so they must outlive the draw
    // kernel released above.
    m_pRasterImages.reset();
    m_pDocInfoItem.reset();
    // The kernel, the draw kernel and the topic data were all created with the undo manager, so it
    // goes after them. When the controller supplied the manager, this pointer is empty and nothing
    // is deleted.
    m_pOwnedUndo.reset();
    // A closed map's memory goes back to the system rather than stay with
    // the process for maps it may never open.
    QKSmallBlockPool::GiveBackFreeMemory();
    platform::memory::GiveBackFreeHeap();
}

bool CKQDocument::Initialize()
{
    // Runs first because the undo manager is asked for right after it and everything below is
    // built on that manager.
    CQKDocument::Initialize();
    // The platform's controller may give the snapshot undo manager; a
    // document without one (headless use, tests) makes its own.
    m_pUndo = dynamic_cast<CQKStateUndoManager*>(GetUndoManager());
    // The cast gives null both for no undo manager and for one of another kind. From here on
    // m_pUndo is the pointer to use; m_pOwnedUndo matters just for ownership.
    if (m_pUndo == nullptr) {
        m_pOwnedUndo = std::make_unique<CQKStateUndoManager>();
        m_pUndo = m_pOwnedUndo.get();
    }
    m_pUndo->SetDelegate(this);

    m_pKernel.reset(static_cast<CQKKernel*>(CreateKQKernel(m_pUndo)));
    // Stays open until all managers are built and registered; the matching EndUpdate is near the
    // end. The undo group opened next closes earlier, after the default presets.
    m_pKernel->BeginUpdate();
    // The managers that keep undoable state join the undo manager only
    // inside an open group.
    m_pUndo->BeginGroup(nullptr);
    m_pViews = std::make_unique<CKQViewManager>(this);

    m_pDrawKernel = std::make_unique<CKQVozuDevDrawKernel>(m_pUndo);
    m_pDrawKernel->InitDrawKernel();
    m_pXMLArch = std::make_unique<CQKXMLArch>();
    // A document is read only into a fresh one: what the file holds keeps
    // the IDs it had there, so a document loaded and saved gives its file back.
    m_pKernel->GetObjectManager()->SetKeepStreamIDs(true);
    m_pDrawKernel->GetObjectManager()->SetKeepStreamIDs(true);
    m_pDrawKernelItem = std::make_unique<CKQDrawKernelItem>(m_pDrawKernel.get());
    m_pStyleManager = m_pDrawKernel->GetKernelStyleManager();

    m_pTopicData = std::make_unique<CKQTopicDataManager>(this, m_pUndo);
    m_pTopicData->Init();
    // Needs the kernel made above, whose property store it fills, and runs inside the open undo
    // group.
    CreateDefaultDocumentProperties();

    m_pShapes = std::make_unique<GYVectorFormatManager>();
    m_pImages1 = std::make_unique<CVJImageList>(true, 0);
    m_pImages2 = std::make_unique<CVJImageList>(true, 10000);
    m_pRasterImages = std::make_unique<CKQVFRasterImageManager>();
    // Only a pointer is handed over; the document stays the owner of the images.
    if (CKQVozuDevDrawManager* drawManager = m_pDrawKernel->GetVozuDevDrawManager())
        drawManager->SetRasterImagesManager(m_pRasterImages.get());
    m_pFormats = std::make_unique<CVJFormatManager>();
    CreateDefaultShapes(*m_pShapes);

    CKQApplication* application = GetKQApplication();
    // The draw kernel and the first image list must exist by now. Without an application, as in
    // headless use, the theme path is empty.
    m_pPresets = std::make_unique<CKQStylePresetManager>(m_pDrawKernel.get(), m_pImages1.get());
    m_pPresets->InitDefaultPreset(application != nullptr ? application->GetSelectedThemePath() : std::wstring());
    m_pUndo->EndGroup();

    // The manager gets raw pointers to items the document owns, which is why it is made after them
    // here and is released first in the destructor.
    m_pSerialization = std::make_unique<CQKSerializationManager>();
    m_pDocInfoItem = std::make_unique<CQKDocInfoSerializationItem>();
    m_pKernelItem = std::make_unique<CQKSerializationKernelItem>(m_pKernel.get());
    m_pPageViewsItem = std::make_unique<CKQPageViewsItem>(m_pViews.get(), m_pKernel.get());
    m_pSerialization->AddItem(m_pDocInfoItem.get());
    m_pSerialization->AddItem(m_pKernelItem.get());
    m_pSerialization->AddItem(m_pFormats.get());
    m_pSerialization->AddItem(m_pTopicData.get());
    m_pSerialization->AddItem(m_pPresets.get());
    m_pSerialization->AddItem(m_pPageViewsItem.get());
    m_pSerialization->AddItem(m_pRasterImages.get());
    m_pSerialization->AddItem(m_pDrawKernelItem.get());
    m_pSerialization->SetApplicationFileType(CQKSerializationManager::kMapDocumentFileType);
    m_pSerialization->SetWriteVersion(CQKSerializationManager::kMapDocumentVersion);

    m_pKernel->EndUpdate();
    // Building the managers and default properties was recorded in an undo group; clearing the
    // history keeps a user from undoing the setup of a new document.
    m_pUndo->ClearAll();
    // Added last, so the topic data gets none of the events raised during the setup through this
    // listener.
    m_pKernel->GetExternalEventManager()->AddListener(m_pTopicData.get());
    return true;
}

void CKQDocument::CreateDefaultDocumentProperties()
{
    IQKKernelProperty* properties = KQPropertiesOf(m_pKernel.get());
    if (properties == nullptr)
        return;
    for (kq_document::SDefaultProperty const& entry : kq_document::kDefaultProperties)
        std::visit(
            [&](auto value) {
                using Value = decltype(value);
                // The type is chosen at compile time for each alternative. Both kinds of text are
                // wrapped in std::wstring first, because C++ ranks the conversion of a bare
                // pointer to bool above the one to std::wstring.
                if constexpr (std::is_same_v<Value, EDocumentString>)
                    properties->SetPropertyValue(entry.id, std::wstring(DocumentString(value)));
                else if constexpr (std::is_same_v<Value, wchar_t const*>)
                    properties->SetPropertyValue(entry.id, std::wstring(value));
                else
                    properties->SetPropertyValue(entry.id, value);
            },
            entry.value);
}

std::wstring CKQDocument::GetTextProperty(int id) const
{
    // A missing property store, a missing property and a value without text all give an empty
    // string, so a caller cannot tell them from a text that is empty.
    IQKKernelProperty* properties = KQPropertiesOf(m_pKernel.get());
    CQKVariant* value = properties != nullptr ? properties->GetProperty(id) : nullptr;
    wchar_t const* text = value != nullptr ? value->AsText() : nullptr;
    return text != nullptr ? std::wstring(text) : std::wstring();
}

int CKQDocument::GetIntProperty(int id, int fallback) const
{
    IQKKernelProperty* properties = KQPropertiesOf(m_pKernel.get());
    CQKVariant* value = properties != nullptr ? properties->GetProperty(id) : nullptr;
    // The fallback is used only when the property is missing; a stored 0 or -1 is returned as it
    // is.
    return value != nullptr ? value->AsInteger() : fallback;
}

// ---------------------------------------------------------------- pages

int CKQDocument::GetPageCount() const
{
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel.get());
    return projects != nullptr ? projects->GetProjectsCount() : 0;
}

bool CKQDocument::CanDeletePage() const
{
    // Keeps at least one page in the document. DeletePage does not ask this itself, so the check
    // is up to its caller.
    return GetPageCount() >= 2;
}

IKJProject* CKQDocument::GetPage(int index) const
{
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel.get());
    // A negative index has to be caught before the cast below, which would turn -1 into a very
    // large unsigned number.
    if (projects == nullptr || index < 0 || index >= projects->GetProjectsCount())
        return nullptr;
    return projects->GetProjectByIndex(static_cast<unsigned>(index));
}

CKQVozuDevViewController* CKQDocument::GetPageController(IKJProject* page) const
{
    // Views are looked up by the page's ID, not by its index, so deleting or reordering other
    // pages does not change the result.
    return page != nullptr && m_pViews != nullptr ? m_pViews->GetController(static_cast<int>(page->GetID()))
                                                  : nullptr;
}

void CKQDocument::ConnectPages()
{
    CKQApplication* application = GetKQApplication();
    if (m_pViews == nullptr)
        return;
    // Goes through the pages the view manager knows and gives each draw manager the application's
    // pictures. Calling it again after a new page is harmless, as the older pages get the same
    // pointer once more.
    for (int page : m_pViews->GetPages())
        if (CKQVozuDevDrawKernel* drawKernel = m_pViews->GetDrawKernel(page))
            if (CKQVozuDevDrawManager* drawManager = drawKernel->GetVozuDevDrawManager())
                drawManager->SetApplicationPictures(application);
}

IKJProject* CKQDocument::AddPage(TQKPoint<double> position)
{
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel.get());
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    if (projects == nullptr || branches == nullptr)
        return nullptr;
    // This group spans both kernel updates below, so the new page, its preset and its central
    // topic form a single undo step. Both updates must be closed before the group is.
    m_pUndo->BeginGroup(nullptr);
    m_pKernel->BeginUpdate();
    IKJProject* page = projects->NewProject();
    m_pKernel->EndUpdate();
    ConnectPages();

    CKQVozuDevViewController* controller = GetPageController(page);
    // The caller's setting is kept so that it can be put back at the end; meanwhile the thumbnail
    // is not redrawn for the half-built page.
    bool const thumbnailsWereOff = controller != nullptr && controller->IsNotUpdateThumbnail();
    if (controller != nullptr)
        controller->SetNotUpdateThumbnail(true);

    // A missing or unreadable theme leaves the page with the default styles.
    if (CKQApplication* application = GetKQApplication(); application != nullptr && controller != nullptr) {
        // The preset is set before the central topic is created, because
        // PostProcessInsertBranchPos gives that topic its theme style further down.
        std::wstring const theme = application->GetSelectedThemePath();
        int const preset = theme.empty() ? -1 : m_pPresets->LoadPresetFromFile(theme);
        if (preset != -1)
            controller->SetPreset(preset);
    }

    m_pKernel->BeginUpdate();
    IKQBranchPos* root = branches->GetBranchPos(page->GetTreeItemManager()->GetRoot());
    IKQBranchPos* central = branches->CreateBranchPos(root, position.x, position.y, false, nullptr);
    // The name comes from property 310, which starts as the MainIdea text, so changing that
    // property changes the name given to central topics of later pages.
    if (central != nullptr)
        if (IKJTask* task = central->GetBranch() != nullptr ? central->GetBranch()->GetTask() : nullptr)
            task->SetName(GetTextProperty(310));
    m_pKernel->EndUpdate();
    // The central topic is finished as an inserted topic is: its theme
    // style, its row shown, selected.
    if (controller != nullptr && central != nullptr)
        controller->PostProcessInsertBranchPos(central);
    m_pUndo->EndGroup();

    if (controller != nullptr) {
        // The earlier setting is restored before the update is asked for, so a caller that had
        // thumbnails off keeps them off.
        controller->SetNotUpdateThumbnail(thumbnailsWereOff);
        controller->UpdateThumbnail();
    }
    return page;
}

void CKQDocument::DeletePage(IKJProject* page)
{
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel.get());
    if (projects == nullptr || page == nullptr)
        return;
    // Nested as in AddPage, with the update closed inside the group, so the deletion is undone in
    // one step.
    m_pUndo->BeginGroup(nullptr);
    m_pKernel->BeginUpdate();
    projects->DeleteProject(page);
    m_pKernel->EndUpdate();
    m_pUndo->EndGroup();
}

int CKQDocument::ShowPage(int page, CQKView*& map, CQKView*& grid, bool select)
{
    // Without a listener the result is 0 and both view pointers keep whatever the caller put in
    // them.
    return m_pListener != nullptr ? m_pListener->ShowPage(page, map, grid, select) : 0;
}

void CKQDocument::OnPageUndoRedo(int page, EQKUndoObjectEventType type)
{
    if (m_pListener != nullptr)
        m_pListener->OnPageUndoRedo(page, type);
}

// ---------------------------------------------------------------- modified state

namespace kq_document {

QKULong CurrentCommandID(CQKStateUndoManager const* undo)
{
    IQKCommand* command = undo != nullptr ? undo->GetCommand() : nullptr;
    // The value 0 stands for having no current command, so it also serves as the saved state of a
    // document saved with an empty history.
    return command != nullptr ? command->GetUID() : 0;
}

}  // namespace kq_document

// Passing false marks the present state as the saved one. OnUndo and OnRedo pass false too, but
// only when the current state already equals the recorded one, so the record does not move.
void CKQDocument::SetModified(bool modified)
{
    CQKDocument::SetModified(modified);
    // The saved state is the current command's; with none it is the empty
    // history, whatever an earlier save recorded (keeping that would let a
    // redo back to the old saved command show unmodified a document that
    // differs from its file).
    if (!modified)
        m_nSavedStateID = kq_document::CurrentCommandID(m_pUndo);
}

bool CKQDocument::OnUndo()
{
    if (m_pUndo == nullptr)
        return false;
    bool const result = m_pUndo->OnUndo();
    bool modified = false;
    // Saved at command 5, undoing to command 4 gives modified. With no command left, the document
    // is unmodified only if it was saved with an empty history (0) and nothing remains to undo:
    // saved at 0, one edit and its undo give unmodified, while saved at 5 gives modified.
    if (m_pUndo->GetCommand() != nullptr)
        modified = kq_document::CurrentCommandID(m_pUndo) != m_nSavedStateID;
    else
        modified = m_nSavedStateID != 0 || m_pUndo->CanUndo();
    SetModified(modified);
    return result;
}

bool CKQDocument::OnRedo()
{
    if (m_pUndo == nullptr)
        return false;
    bool const result = m_pUndo->OnRedo();
    // Saved at command 5 and undone to 4, a redo back to 5 clears the modified state. If the redo
    // fails or leaves no current command, the state stays as it was.
    if (result && m_pUndo->GetCommand() != nullptr)
        SetModified(kq_document::CurrentCommandID(m_pUndo) != m_nSavedStateID);
    return result;
}

bool CKQDocument::CanUndo() const
{
    return m_pUndo != nullptr && m_pUndo->CanUndo();
}

bool CKQDocument::CanRedo() const
{
    return m_pUndo != nullptr && m_pUndo->CanRedo();
}

bool CKQDocument::Undo()
{
    // Goes straight to the undo manager and does not touch the modified state, which is worked out
    // in OnUndo; Redo and OnRedo are divided likewise.
    return m_pUndo != nullptr && m_pUndo->Undo();
}

bool CKQDocument::Redo()
{
    return m_pUndo != nullptr && m_pUndo->Redo();
}

// ---------------------------------------------------------------- title

std::wstring CKQDocument::GetDocumentTitle() const
{
    // The title property wins; without it the title is taken from the central topic of the first
    // page, and any missing link on the way there gives an empty title.
    std::wstring title = GetTextProperty(288);
    if (!title.empty())
        return title;
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    IKQBranchPos* central = branches != nullptr ? branches->FindMainIdea(GetPage(0)) : nullptr;
    IKQBranch* branch = central != nullptr ? central->GetBranch() : nullptr;
    IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
    if (task == nullptr)
        return std::wstring();
    std::wstring const name = task->GetName();
    // Topic names can hold RTF, so the text is reduced to its plain characters before it is shaped
    // into a file title.
    std::u16string const plain =
        platform::rtf::RtfReader::PlainText(std::u16string(name.begin(), name.end()));
    return QKStr::FormatFileTitle(std::wstring(plain.begin(), plain.end()));
}

// ---------------------------------------------------------------- managers

IQKKernel* CKQDocument::GetKernel() const
{
    return m_pKernel.get();
}

IQKDVFRasterImagesManager* CKQDocument::GetRasterImages() const
{
    return m_pRasterImages.get();
}

CQKDialogFactory* CKQDocument::GetDialogFactory() const
{
    CKQApplication* application = GetKQApplication();
    return application != nullptr ? &application->GetDialogFactory() : nullptr;
}

GYBMContext* CKQDocument::GetGlobalImage(int key) const
{
    CKQApplication* application = GetKQApplication();
    if (application == nullptr || application->GetGlobalImageList() == nullptr)
        return nullptr;
    // The key is first mapped to an image ID, and a negative ID means there is no such picture, so
    // the list is not asked.
    int const id = application->GetGlobalImageID(static_cast<EKQGlobalImages>(key));
    return id < 0 ? nullptr : application->GetGlobalImageList()->GetImageByID(id);
}

GYBMContext* CKQDocument::GetSymbolImage(int symbol) const
{
    CKQApplication* application = GetKQApplication();
    return application != nullptr ? application->GetSymbolImage(symbol) : nullptr;
}

int CKQDocument::GetNextSymbolInGroup(int symbol) const
{
    CKQApplication* application = GetKQApplication();
    return application != nullptr ? application->GetSymbolManager().GetNextSymbolInGroup(static_cast<ESymbolCode>(symbol))
                                  : -1;
}

void CKQDocument::DoActionWithSymbol(IKQBranch* topic, int symbol) const
{
    if (CKQApplication* application = GetKQApplication(); application != nullptr && topic != nullptr)
        application->GetSymbolManager().DoActionWithSymbol(topic, static_cast<ESymbolCode>(symbol));
}

// ---------------------------------------------------------------- progress

void CKQDocument::CreateProgressDialog(std::wstring const& title)
{
    // With no dialog the run is not counted, and the matching EndProgressDialog leaves the count
    // alone as well.
    if (m_pProgress == nullptr)
        return;
    m_pProgress->SetCurPos(0);
    m_pProgress->SetTitle(title);
    // Runs nest (an import that loads): each begun is ended once.
    m_pProgress->Show();
    // An import that loads counts 1, then 2; the end of the load brings it back to 1 and the
    // progress stays shown until the import ends at 0. The position, however, starts at 0 again
    // with each run.
    ++m_nProgressRuns;
    m_bProgressShown = true;
}

void CKQDocument::EndProgressDialog()
{
    // The count is tested so that one end too many neither hides the dialog again nor takes the
    // count below 0.
    if (m_pProgress != nullptr && m_nProgressRuns > 0) {
        --m_nProgressRuns;
        m_pProgress->Hide();
    }
    m_bProgressShown = m_nProgressRuns > 0;
}

void CKQDocument::AllowProgressCancel()
{
    if (m_pProgress != nullptr && m_bProgressShown)
        m_pProgress->AllowCancel();
}

bool CKQDocument::IsProgressCancelled() const
{
    // Gives false without a dialog or a run, so long work can ask at any time without checking for
    // either.
    return m_pProgress != nullptr && m_bProgressShown && m_pProgress->IsCancelled();
}

void CKQDocument::PulseProgress()
{
    if (m_pProgress != nullptr && m_bProgressShown)
        m_pProgress->Pulse();
}

void CKQDocument::PulseLoadProgress(QKULong done, QKULong total, int steps)
{
    if (m_pProgress == nullptr || !m_bProgressShown || total == 0)
        return;
    // Capped at the total, so the share never exceeds 1: 50 of 200 with 40 steps gives 10, and 300
    // of 200 gives 40. Fractions are cut off, and a total of 0 has been turned away above to avoid
    // dividing by it.
    double const share = static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    m_pProgress->SetSubPos(static_cast<int>(share * steps));
    m_pProgress->Pulse();
}

void CKQDocument::DoStepProgress(int steps)
{
    // Moves on from the present position. Unlike PulseProgress, this and the range and step
    // methods below need only a dialog, not a run that is shown.
    if (m_pProgress != nullptr)
        m_pProgress->SetCurPos(m_pProgress->GetCurPos() + steps);
}

void CKQDocument::SetStepProgress(int step)
{
    if (m_pProgress != nullptr)
        m_pProgress->SetStep(step);
}

int CKQDocument::GetStepProgress() const
{
    // Returns the current position, not the step size given to SetStepProgress; -1 means there is
    // no dialog.
    return m_pProgress != nullptr ? m_pProgress->GetCurPos() : -1;
}

void CKQDocument::SetRangeProgress(int from, int to)
{
    if (m_pProgress != nullptr)
        m_pProgress->SetRange(from, to);
}

void CKQDocument::SetSubRangeKoefProgress(double weight)
{
    if (m_pProgress != nullptr)
        m_pProgress->SetSubRangeKoef(weight);
}

void CKQDocument::BeginSubRangeProgress(int steps)
{
    // Sub-ranges are not counted here as runs are, so each one begun has to be closed by the
    // caller through EndSubRangeProgress.
    if (m_pProgress != nullptr)
        m_pProgress->BeginSubRange(steps);
}

void CKQDocument::EndSubRangeProgress()
{
    if (m_pProgress != nullptr)
        m_pProgress->EndSubRange();
}

void CKQDocument::NextSubStepProgress()
{
    if (m_pProgress != nullptr)
        m_pProgress->NextSubStep();
}
