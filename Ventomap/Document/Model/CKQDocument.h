#pragma once
// One map document: the document kernel (pages are projects, topics are
// tasks) with every manager that belongs to it, the native file it is
// saved to and loaded from, its autosave copy, and the bookkeeping that
// tells whether undo and redo brought it back to what its file holds.
//
// Construct it, call Initialize once, then either AddPage (a new map) or
// DoLoadDocument (a file). Saving never destroys the previous file and a
// failed save changes nothing; the document removes only autosave copies
// it wrote itself.

#include <memory>
#include <string>
#include <vector>

#include "CKQDocumentPrinter.h"
#include "CKQPagePictures.h"
#include "CQKDocument.h"
#include "IKQPageDocument.h"
#include "IKQTopicDataDocument.h"
#include "TQKPoint.h"

class CKQDrawKernelItem;
class CKQOutlineExportDlgData;
struct CVJExportHtmlMapData;
struct CVJExportHtmlOutlineData;
class IKQMailClient;
class CKQPageViewsItem;
class CKQStylePresetManager;
class CKQTopicDataManager;
class CKQVFRasterImageManager;
class CKQViewManager;
class CKQVozuDevDrawKernel;
class CKQVozuDevViewController;
class CQKDStyleManager;
class CQKDocInfoSerializationItem;
class CQKArch;
class CQKKernel;
class CQKSerializationKernelItem;
class CQKSerializationManager;
class CQKSerializeDocInfo;
class CQKStateUndoManager;
class CQKView;
class CQKXMLArch;
class CVJFormatManager;
class CVJImageList;
class GYVectorFormatManager;
class IKJProject;
class IKQDlgProgress;
class CQKLibraryLoader;
struct VORE_TOPIC;
class IQKLibraryLoader;
class IKQDocumentListener;

class CKQDocument : public CQKDocument,
                    public IKQPageDocument,
                    public IKQTopicDataDocument,
                    public IQKPrintingDelegate {
public:
    // Why the last native load failed.
    enum class ELoadError {
        None,
        Unreadable,   // missing, empty or not openable
        NotNative,    // another kind of file
        Newer,        // written by a later version
        Damaged,      // cut short, inflated counts, unknown or repeated item, bad data
    };

    // Registers with the shared autosave controller; nothing else until
    // Initialize. The document owns the controller (may be null).
    explicit CKQDocument(IQKDocumentController* controller = nullptr);
    // Removes the autosave copy this document wrote (never one another run
    // left under the same path), then the managers.
    ~CKQDocument() override;

    // The kernel and its managers, with no page and nothing to undo.
    bool Initialize() override;

    // ---- pages
    // A page whose central topic reads the default central-topic text, with
    // the application's current theme applied; one undo step.
    IKJProject* AddPage(TQKPoint<double> position);
    void DeletePage(IKJProject* page);
    bool CanDeletePage() const;
    int GetPageCount() const;
    // The page at a position of the page order, null outside it.
    IKJProject* GetPage(int index) const;
    CKQVozuDevViewController* GetPageController(IKJProject* page) const;

    void SetListener(IKQDocumentListener* listener) { m_pListener = listener; }
    int ShowPage(int page, CQKView*& map, CQKView*& grid, bool select);
    void OnPageUndoRedo(int page, EQKUndoObjectEventType type) override;

    // ---- modified state: unmodified exactly when undo and redo lead back
    // to the state the file holds.
    void SetModified(bool modified) override;
    bool OnUndo() override;
    bool OnRedo() override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    bool Undo() override;
    bool Redo() override;
    QKULong GetSavedStateID() const { return m_nSavedStateID; }

    // Property 288, else the file-name-safe text of the first page's central
    // topic; empty when there is neither.
    std::wstring GetDocumentTitle() const;
    // Sends the saved file (folder and file name) zipped to the mail
    // client, with the document title as subject: 0 when the client took
    // the message, -1 otherwise (also without a client).
    int SendViaEmail(std::wstring const& folder, std::wstring const& fileName, IKQMailClient* client);
    wchar_t const* GetFileName() const override { return m_strPath.c_str(); }
    // Gives the document back the file it stands for (empty: untitled)
    // after a copy of it was written elsewhere, as a template is.
    void SetDocumentPath(std::wstring const& path)
    {
        m_strPath = path;
        SetFileName(m_strPath.empty() ? nullptr : m_strPath.c_str());
    }

    // ---- native file
    // Writes the document to the write path (the file it will finally have
    // is the target path, or the write path when that is empty) through a
    // temporary file beside it. 0 when written; 1 when not, and then the
    // path, the modified state and the autosave entries are as they were.
    int DoSaveDocument(std::wstring const& writePath, std::wstring const& targetPath);
    // Reads a native file into this freshly initialised document: 1 when
    // read (unmodified, nothing to undo), 0 when not; newer is set to 1 for
    // a file of a later version. The file is never written.
    int DoLoadDocument(std::wstring const& path, int& newer);
    // As DoLoadDocument, for a file read in place of the document's own
    // (an autosave copy): links that follow the document are rebased
    // against documentPath, and the path stays the document's.
    int LoadDocumentAs(std::wstring const& readPath, std::wstring const& documentPath, int& newer);
    ELoadError GetLoadError() const { return m_eLoadError; }

    // Writes a new autosave copy; the previous copy goes only once the new
    // one is written and listed.
    void Autosave() override;
    // The document shows the autosaved copy it was read from as the
    // document under path (the untitled key for one never saved).
    void Restore(wchar_t const* path) override;

    // ---- imports (CKQDocumentImport.cpp)
    // Reads a text outline (0 indented, 1 numbered) into new pages of this
    // freshly initialised document: each page's topics take the current
    // style preset and are arranged, and auto numbering is on for a
    // numbered outline, off for an indented one. 1 when read (nothing to
    // undo); 0 when the file could not be read, and then no page is added.
    int DoImportOutline(std::wstring const& path, int outlineType);
    // Reads an OPML file into one new page, its topics styled and arranged,
    // the file's title and owner as the document's title and author. 1
    // when read (nothing to undo); 0 when the file could not be read or is
    // not well formed, and then nothing is added (GetImportFailure says why).
    int DoImportOPML(std::wstring const& path);
    // Why the last OPML or project import or salvage failed; empty after
    // one that succeeded.
    std::wstring const& GetImportFailure() const { return m_strImportFailure; }

    // ---- foreign maps (CKQDocumentForeignImport.cpp), read by the
    // companion libraries into exchange records and made into new pages of
    // this fresh document, with the document information; 1 when imported
    // (nothing to undo, not modified), 0 when the companion or its entry
    // point is missing or it could not read the file, and then no page is
    // added. The companions come from the application object, or are given.
    int DoImportMindManager(std::wstring const& path);
    int DoImportMindManager(std::wstring const& path, CQKLibraryLoader const* reader);
    int DoImportVozuDevOld(std::wstring const& path);
    int DoImportVozuDevOld(std::wstring const& path, CQKLibraryLoader const* loader);
    // ---- the project kernel read alone (CKQDocumentProjectImport.cpp)
    // Reads a planner's project document ("WQPR" or the default container
    // type, version 12 at most, the project kernel as its first item) into
    // new pages of this freshly initialised document: one page per project
    // with its tasks, the calendars, resources, assignments and links; a
    // page without topics gets a central topic. 1 when read (nothing to
    // undo); 0 when refused or damaged (GetImportFailure says why), and
    // then the caller discards the document, which may hold part of it.
    int DoImportWQProject(std::wstring const& path);
    // Salvages a native file that its reader refused: only the document
    // information (item 1) and the kernel (item 30, which must follow) are
    // read, and the kernel's project part is copied as an import copies it;
    // the pages are arranged, not given central topics. 1 when salvaged
    // (unchanged, nothing to undo, untitled); 0 as DoImportWQProject.
    int TryLoadDocumentByKernel(std::wstring const& path);
    // Reads a Microsoft Project XML file into a new page of this freshly
    // initialised document, as a planner's project document is read: 1
    // when read (nothing to undo; the links the planner refused are listed
    // in GetImportFailure); 0 when the file is unreadable, empty, not well
    // formed or holds no project (GetImportFailure says why).
    int DoImportMSProject(std::wstring const& path);
    // Marks every topic of a task with its dates, duration and completion,
    // then makes the drawings and rows of every page, gives a page without
    // a central topic one at (777, 777) when asked (else leaves it as it
    // is) and arranges the others. For pages made in the kernel behind the
    // views' back: the project imports (Project XML too).
    enum class EEmptyPage { Leave, GiveCentralTopic };
    void FinishKernelPages(EEmptyPage emptyPage);

    // ---- exports (CKQDocumentExport.cpp): 0 when the file was written, 1
    // when not, and then the file that was at the path stays as it was.
    // The text outline, with the application's text outline options (their
    // defaults when there is no application object).
    int DoExportOutline(std::wstring const& path);
    int DoExportOutline(std::wstring const& path, CKQOutlineExportDlgData& options);
    // The RTF outline, with the application's RTF outline options (their
    // defaults when there is no application object).
    int SaveRTFOutline(std::wstring const& path);
    int SaveRTFOutline(std::wstring const& path, CKQOutlineExportDlgData const& options);
    // Readies the RTF outline options as the export wizard opens: for the
    // RTF outline, without indentation.
    void PrepareRTFOutline();
    // Every page as one page of a PDF file.
    int DoExportPDF(std::wstring const& path);
    // Every page's topics as outlines of one OPML file, with the document's
    // title and author in its head.
    int DoExportOPML(std::wstring const& path);
    // Every page as one Microsoft Project XML file: 0 when it was written,
    // 1 when not (no page, or the file could not be written; a file that
    // was there is kept). Nothing is opened afterwards.
    int DoExportMSProject(std::wstring const& path);
    // Every page picture and branch picture as one slide of a presentation
    // (CKQDocumentSlides.cpp; ".pptx" added to a file name without an
    // extension), written by the presentation library: the
    // application's loader, or without an application one of its own from
    // the companion folder. 0 when written, -1 when not (no library, and
    // then nothing is rendered; a file that was there is kept). Nothing is
    // opened afterwards. The pictures are rendered and handed over one at a
    // time; the progress moves a sub-step per page and per picture.
    int DoExportMSPowerPoint(std::wstring const& path);
    int DoExportMSPowerPoint(std::wstring const& path, IQKLibraryLoader* library);

    // The web export (CKQDocumentWeb.cpp): kind 0 the linked pages with a
    // picture of every page, kind 1 one outline page, each with the
    // application's options (the defaults without an application). 2 for
    // an empty path, 0 for another kind; else 0 written, 1 not. A path
    // whose file name has no extension gets ".html".
    int DoExportWebPage(std::wstring const& path, int kind);
    int SaveHTMLMap(CVJExportHtmlMapData const& options, std::wstring const& path);
    int SaveHTMLOutline(CVJExportHtmlOutlineData const& options, std::wstring const& path);

    // ---- document information
    void FillDocPreviewInfo(std::wstring const& savePath);
    bool IsOldPictureSaveFmt() const override;
    CQKSerializeDocInfo& GetDocInfo() const;

    // ---- pictures of pages (CKQDocumentPictures.cpp)
    // The page's picture at the zoom as basePath + ".png" and, when asked,
    // its framed thumbnail (CKQPagePictures::ThumbnailPath); drawingList
    // receives the drawings drawn. 1 when all that was asked for is
    // written, 0 otherwise.
    int ExportGraphicContent(std::wstring const& basePath, bool thumbnail, int zoomPercent, IKJProject* page,
                             std::vector<IQKDDrawing*>& drawingList);
    // Every page's pictures for other programs, in page order, each handed
    // to the consumer as it is made (one bitmap alive at a time); one
    // progress sub-step per page. False when a picture could not be made
    // or the consumer stopped.
    bool ForEachPageContextForExport(TQKRect<double> const& target, double minimumFactor, bool flip,
                                     CKQPagePictures::Consumer const& consumer);
    // The same pictures appended to a list the caller owns: for callers
    // that want few pictures at once.
    bool GetPagesContextForExport(TQKRect<double> const& target, std::vector<std::unique_ptr<GYBMContext>>& pictures,
                                  double minimumFactor, bool flip);

    // ---- progress: the one progress display of long operations; nothing
    // without one.
    void SetProgressDialog(IKQDlgProgress* progress) { m_pProgress = progress; }
    IKQDlgProgress* GetProgressIFace() const { return m_pProgress; }
    bool IsProgressShown() const { return m_bProgressShown; }
    void CreateProgressDialog(std::wstring const& title) override;
    void EndProgressDialog() override;
    // The user asked the operation under way to stop (its progress's
    // Cancel), which it allowed.
    void AllowProgressCancel() override;
    bool IsProgressCancelled() const override;
    // A long step between reports: the progress may show and draw.
    void PulseProgress();
    // A long read between records: the bar at the share of the bytes read,
    // within the sub-range of `steps` sub-steps begun for the read.
    void PulseLoadProgress(QKULong done, QKULong total, int steps);
    void DoStepProgress(int steps);
    void SetStepProgress(int step);
    int GetStepProgress() const;
    void SetRangeProgress(int from, int to) override;
    void SetSubRangeKoefProgress(double weight) override;
    void BeginSubRangeProgress(int steps) override;
    void EndSubRangeProgress() override;
    void NextSubStepProgress() override;

    // ---- printing (CKQDocumentPrint.cpp): the print loop's delegate. A
    // pagination that answers 0 pages tells why through GetPrinter(); the
    // caller shows the message.
    void SetPrintMode(int mode);
    void OnGetMaxPages(int& count) override;
    void OnGetPreviewStartPage(int& page) override;
    void OnBeginPrintDocument() override {}
    void OnEndPrintDocument() override {}
    void OnPrint(QKLong page, IGYGraphics* graphics) override;
    CKQDocumentPrinter& GetPrinter();

    // ---- the managers
    IQKKernel* GetKernel() const override;
    CQKKernel* GetDocumentKernel() const { return m_pKernel.get(); }
    CQKStateUndoManager* GetStateUndoManager() const override { return m_pUndo; }
    CKQStylePresetManager* GetStylePresetManager() const override { return m_pPresets.get(); }
    CKQTopicDataManager* GetTopicDataManager() const override { return m_pTopicData.get(); }
    CVJImageList* GetBackgroundPictures() const override { return m_pImages1.get(); }
    CVJImageList* GetTopicPictures() const override { return m_pImages2.get(); }
    GYVectorFormatManager* GetShapeOutlines() const override { return m_pShapes.get(); }
    IQKDVFRasterImagesManager* GetRasterImages() const override;
    GYBMContext* GetGlobalImage(int key) const override;
    GYBMContext* GetSymbolImage(int symbol) const override;
    int GetNextSymbolInGroup(int symbol) const override;
    void DoActionWithSymbol(IKQBranch* topic, int symbol) const override;
    CKQViewManager* GetViewManager() const override { return m_pViews.get(); }
    CQKDialogFactory* GetDialogFactory() const override;
    CKQVozuDevDrawKernel* GetDrawKernel() const { return m_pDrawKernel.get(); }
    CVJFormatManager* GetFormatManager() const { return m_pFormats.get(); }
    CQKSerializationManager* GetSerializationManager() const { return m_pSerialization.get(); }

    // IKQTopicDataDocument.
    CQKKernel* GetTopicKernel() override { return m_pKernel.get(); }
    CKQStylePresetManager* GetTopicStylePresets() override { return m_pPresets.get(); }
    CVJImageList* GetBackgroundPictures() override { return m_pImages1.get(); }
    CVJImageList* GetTopicPictures() override { return m_pImages2.get(); }

    // A kernel property read as text (288 title, 290 author, 291 e-mail);
    // empty when it is not set.
    std::wstring GetTextProperty(int id) const;

private:
    void CreateDefaultDocumentProperties();
    int GetIntProperty(int id, int fallback) const;
    // The picture a saved file carries by the document's choice; null for
    // none. Owned by the page view manager or image list 1.
    GYBMContext const* PreviewPicture() const;
    // Gives every page's draw manager the application's pictures.
    void ConnectPages();
    // A page read from an outline, styled and arranged as the user's
    // arrange command would leave it.
    void FinishImportedPage(IKJProject* page);
    // Pages of the older format from the legacy loader's records; false,
    // adding nothing, when a page comes without roots.
    bool MakeOlderPages(std::vector<std::vector<VORE_TOPIC*>*> const& pages);
    void FinishKernelPage(IKJProject* page, EEmptyPage emptyPage);
    // Reads kernel data from the archive into a kernel the assembly makes
    // and copies its project part into this document; false, with the
    // reason noted, when the data are damaged.
    bool CopyKernelItem(CQKArch& archive, IQKKernel* (*assemble)(CQKStateUndoManager*), EEmptyPage emptyPage);
    // Copies the project part of a kernel read alone into this document and
    // finishes the pages, with nothing to undo.
    bool CopyKernel(std::unique_ptr<CQKKernel> source, EEmptyPage emptyPage);
    // Creates the file and writes every item, with savePath as the path the
    // document information records; false when any of it failed.
    bool WriteNative(wchar_t const* path, std::wstring const& savePath);
    void RebaseLinks(std::wstring const& from, std::wstring const& to);
    void ApplyStickyMode();
    void RestorePageOrder();

    CQKStateUndoManager* m_pUndo = nullptr;
    std::unique_ptr<CQKStateUndoManager> m_pOwnedUndo;
    std::unique_ptr<CQKKernel> m_pKernel;
    std::unique_ptr<CVJFormatManager> m_pFormats;
    std::unique_ptr<CKQTopicDataManager> m_pTopicData;
    std::unique_ptr<CKQViewManager> m_pViews;
    std::unique_ptr<CKQVozuDevDrawKernel> m_pDrawKernel;
    std::unique_ptr<CKQStylePresetManager> m_pPresets;
    std::unique_ptr<CKQVFRasterImageManager> m_pRasterImages;
    std::unique_ptr<CQKXMLArch> m_pXMLArch;
    CQKDStyleManager* m_pStyleManager = nullptr;
    std::unique_ptr<GYVectorFormatManager> m_pShapes;
    std::unique_ptr<CVJImageList> m_pImages1;
    std::unique_ptr<CVJImageList> m_pImages2;
    std::wstring m_strPath;
    IKQDocumentListener* m_pListener = nullptr;
    std::unique_ptr<CQKSerializationManager> m_pSerialization;
    std::unique_ptr<CQKSerializationKernelItem> m_pKernelItem;
    std::unique_ptr<CKQDrawKernelItem> m_pDrawKernelItem;
    std::unique_ptr<CKQPageViewsItem> m_pPageViewsItem;
    std::unique_ptr<CQKDocInfoSerializationItem> m_pDocInfoItem;
    QKULong m_nSavedStateID = 0;
    ELoadError m_eLoadError = ELoadError::None;
    std::wstring m_strImportFailure;
    IKQDlgProgress* m_pProgress = nullptr;
    bool m_bProgressShown = false;
    // The progress runs begun and not yet ended.
    int m_nProgressRuns = 0;
    CKQDocumentPrinter m_printer{nullptr, nullptr};
};
