#pragma once
// What a page's controller and the page view manager need of the document
// that owns them: its kernel, its undo manager, its presets and picture
// lists, the modified flag and the page bar's report of pages that undo or
// redo brought back or removed. The document object implements it.

#include <atomic>
#include <cstdint>
#include <string>

#include "QKStateUndoTypes.h"

class CKQStylePresetManager;
class CKQViewManager;
class CQKDialogFactory;
class CKQTopicDataManager;
class GYBMContext;
class GYVectorFormatManager;
class IQKDVFRasterImagesManager;
class CQKStateUndoManager;
class CVJImageList;
class IQKKernel;
class IKQBranch;

class IKQPageDocument {
public:
    virtual ~IKQPageDocument() = default;

    virtual IQKKernel* GetKernel() const = 0;
    virtual CQKStateUndoManager* GetStateUndoManager() const = 0;
    virtual CKQStylePresetManager* GetStylePresetManager() const = 0;
    // The topics' text data, sizes and drawing links; null before the
    // document made it.
    virtual CKQTopicDataManager* GetTopicDataManager() const { return nullptr; }
    // Pictures of topic shapes' backgrounds (IDs from 0) and of topics
    // (IDs from 10000).
    virtual CVJImageList* GetBackgroundPictures() const = 0;
    virtual CVJImageList* GetTopicPictures() const = 0;
    // The outlines of topic shapes and the raster pictures of vector
    // pictures; a document without them answers null.
    virtual GYVectorFormatManager* GetShapeOutlines() const { return nullptr; }
    virtual IQKDVFRasterImagesManager* GetRasterImages() const { return nullptr; }
    // The application's global picture of a key (0 note, 1 task
    // information, 2 hyperlink, 3 plus, 4 minus, 5 grid plus, 6 grid minus,
    // 7 green dot, 8 yellow dot, 9 large border, 10 page preview).
    virtual GYBMContext* GetGlobalImage(int /*key*/) const { return nullptr; }
    // The picture of a marker symbol (0 to 99) in the application's current
    // symbol set; null without one.
    virtual GYBMContext* GetSymbolImage(int /*symbol*/) const { return nullptr; }
    // The symbol after this one in its group (the first after the last), a
    // click on a row's symbol steps it on; -1 without a group.
    virtual int GetNextSymbolInGroup(int /*symbol*/) const { return -1; }
    // A quick symbol dropped on a topic: taken off when the topic carries
    // it, else put on in its group's place (0 to 99 only).
    virtual void DoActionWithSymbol(IKQBranch* /*topic*/, int /*symbol*/) const {}
    // The page view manager that holds every page's controller; null for a
    // document that keeps none (a page then reaches no other page).
    virtual CKQViewManager* GetViewManager() const { return nullptr; }
    // The application's dialog controllers by dialog ID (find, picture
    // export, spelling, user dictionary ...); null without an application.
    virtual CQKDialogFactory* GetDialogFactory() const { return nullptr; }
    virtual void SetModified(bool modified) = 0;
    // Undo or redo restored (1) or removed (3) the page's view.
    virtual void OnPageUndoRedo(int page, EQKUndoObjectEventType type) = 0;

    // The document's one progress display, driven by long page operations
    // (applying a theme) in weighted sub-ranges; a document without one
    // shows nothing.
    virtual void CreateProgressDialog(std::wstring const& /*title*/) {}
    virtual void EndProgressDialog() {}
    virtual void SetRangeProgress(int /*from*/, int /*to*/) {}
    virtual void SetSubRangeKoefProgress(double /*weight*/) {}
    virtual void BeginSubRangeProgress(int /*steps*/) {}
    virtual void EndSubRangeProgress() {}
    virtual void NextSubStepProgress() {}
    // The run under way can stop: its progress offers Cancel.
    virtual void AllowProgressCancel() {}
    // The user asked the run under way to stop.
    virtual bool IsProgressCancelled() const { return false; }

    // What a branch record names its source by: an identity that no other
    // document of the running program has had (a serial number, where an
    // address could come back for a document opened after this one
    // closed), and the count of the copies made from any of its pages.
    std::int32_t GetCopyIdentity() const { return m_nCopyIdentity; }
    std::uint32_t GetCopyCounter() const { return m_nCopyCounter; }
    std::uint32_t IncrementCopyCounter() { return ++m_nCopyCounter; }

private:
    static std::int32_t NextCopyIdentity()
    {
        static std::atomic<std::int32_t> next{1};
        return next++;
    }
    std::int32_t m_nCopyIdentity = NextCopyIdentity();
    std::uint32_t m_nCopyCounter = 0;
};
