#pragma once
// The document's one answer to "how big is this topic": it measures a
// topic's text, number, icons and picture, arranges them inside its shape
// (KQTopicLayout) and writes the arrangement into the topic drawing. The
// mind-map kernel asks through kernel message 4096, topic drawings through
// IKQTopicSizeCalculator. It also keeps each topic's in-place edit data
// (following the kernel's topic events and undo), the link between topic
// positions and their drawings, and document item 440: the topic data list
// and the topics' own and background pictures.

#include <map>
#include <set>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GYBMContext.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKStateUndoObject.h"
#include "CQKStateUndoObjectData.h"
#include "CVJMTopicData.h"
#include "IKQTopicSizeCalculator.h"
#include "IQKKernelMessageListener.h"
#include "IQKSerializationItem.h"
#include "KQTopicLayout.h"
#include "TQKSharedMap.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CQKArch;
class GYBMContext;
class CQKDStyle;
class CVJImageList;
class IKQBranch;
class IKQBranchPos;
class IKQTopicDataDocument;
class IKQTopicDrawing;
class IQKRichTextService;

class CKQTopicDataManagerProp : public CQKStateUndoObjectData {
public:
    bool equal(CQKStateUndoObjectData const* other) const override
    {
        auto const* same = dynamic_cast<CKQTopicDataManagerProp const*>(other);
        return same != nullptr && m_data == same->m_data;
    }
    void assign(CQKStateUndoObjectData const* other) override
    {
        if (auto const* same = dynamic_cast<CKQTopicDataManagerProp const*>(other))
            m_data = same->m_data;
    }

    // Every topic of the page: the first write of a step copies the
    // record, and its copy shares the entries it leaves alone.
    TQKSharedMap<IKQBranch*, CVJMTopicData*> m_data;
};

class CKQTopicDataManager : public CQKStateUndoObject,
                            public CQKEventListenerT<CQKEventEnum>,
                            public IQKKernelMessageListener,
                            public IKQTopicSizeCalculator,
                            public IQKSerializationItem {
public:
    static constexpr QKLong kItemCode = 440;
    static constexpr double kDefaultTextWidth = 227.0;
    static constexpr double kNumberWidth = 10000.0;

    // Joins undo only when made inside an open undo group, as the document
    // makes it right after its kernel.
    CKQTopicDataManager(IKQTopicDataDocument* document, CQKStateUndoManager* undo);
    ~CKQTopicDataManager() override;

    // Joins the kernel's message channel (nothing without one).
    void Init();
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQTopicDataManagerProp; }

    // --- Drawings and positions ---------------------------------------------------------
    // False when nothing is linked, or when the drawing was another
    // position's: that link is gone.
    bool SetBranchDrawingLink(IKQBranchPos* position, IKQTopicDrawing* drawing);
    // Makes room for `count` links at once, as a load knows how many come.
    void ReserveBranchDrawingLinks(std::size_t count);
    void DestroyBranchDrawingLink(IKQBranchPos* position);
    IKQTopicDrawing* GetTopicDrawingByBranchPos(IKQBranchPos* position) const;
    IKQTopicDrawing* GetTDByBP(IKQBranchPos* position) const { return GetTopicDrawingByBranchPos(position); }
    IKQBranchPos* GetBranchPosByTopicDrawing(IKQTopicDrawing* drawing) const;
    void RestoreTopicBGImage(IKQBranchPos* position);

    // --- Topic data -----------------------------------------------------------------------
    CVJMTopicData* GetData(IKQBranch* topic);
    bool Add(IKQBranch* topic);
    bool Remove(IKQBranch* topic);
    TQKSharedMap<IKQBranch*, CVJMTopicData*> const& DataMap() const { return Props().m_data; }
    QKLong OnEventHandler(Event* event) override;

    // --- Sizes ------------------------------------------------------------------------------
    TQKSize<double> CalcTopicBounds(std::wstring const& text, CQKDStyle* style, CKQTopicDrawing* drawing,
                                    IKQBranchPos* position) override;
    void MeasureTextsAhead(std::vector<std::pair<std::wstring, double>> texts) override;
    TQKSize<double> CalcDefaultTopicBounds(IKQBranchPos* position);
    // Measures the topic's drawing; a topic not drawn yet as its drawing
    // will be.
    TQKSize<double> CalcCurrentTopicBounds(IKQBranchPos* position);
    CQKDStyle* GetDefaultStyleVisualAttrib(IKQBranchPos* position, int item) const;
    static TQKRect<double> GetTopicMargins(CQKDStyle* style) { return KQTopicLayout::Margins(style); }
    bool GetRTFTextDim(TQKSize<double>& size, std::wstring const& rtf, double widthLimit);
    void CalcTextDim(TQKSize<double>& size, std::wstring const& rtf, double widthLimit);
    void CalcAutoNumberDim(TQKSize<double>& size, std::wstring const& number);
    void CalcIconsDim(TQKSize<double>& size, CKQTopicDrawing* drawing, IKQBranchPos* position);
    void CalcEmbeddedImageDim(TQKSize<double>& size, CKQTopicDrawing* drawing);

    // --- Kernel message 4096 ------------------------------------------------------------------
    QKLong QKOnKernelMessage(CQKKernelMessageBase* message) override;

    // --- Item 440 --------------------------------------------------------------------------------
    QKLong GetCode() const override { return kItemCode; }
    void Serialize(CQKArch* archive) override;
    std::map<IKQBranchPos*, int> const& PendingBackgrounds() const { return m_pendingBackgrounds; }

private:
    TQKSize<double> CalcUndrawnTopicBounds(IKQBranchPos* position);
    struct PictureRecord;

    CKQTopicDataManagerProp const& Props() const;
    CKQTopicDataManagerProp* Edit();
    IQKRichTextService* MeasuringService();
    std::wstring TopicText(IKQBranchPos* position) const;
    // CalcIconsDim once the topic is known.
    static void CalcTopicIconsDim(TQKSize<double>& size, CKQTopicDrawing* drawing, IKQBranch* topic);
    std::wstring AutoNumber(IKQBranchPos* position) const;
    void StoreLayout(CKQTopicDrawing* drawing, SKQTopicParts const& parts, SKQTopicLayout const& layout,
                     std::wstring const& number) const;
    void Write(CQKArch& archive);
    void Read(CQKArch& archive);
    std::vector<PictureRecord> CollectPictures(bool backgrounds) const;
    void WritePictures(CQKArch& archive, std::vector<PictureRecord> const& records) const;
    // Reads one picture record: the picture (null when it did not decode)
    // and the object IDs listed with it; false when the bytes ran out.
    bool ReadPictureRecord(CQKArch& archive, std::unique_ptr<GYBMContext>& picture, std::vector<QKLong>& ids) const;

    // Enters a read picture in a list; a list that does not own its
    // pictures leaves them to the manager.
    int Adopt(CVJImageList& list, std::unique_ptr<GYBMContext> picture);

    IKQTopicDataDocument* m_pDocument;
    std::unique_ptr<IQKRichTextService> m_pRichText;
    bool m_bServiceTried = false;
    // Looked up by pointer only: whatever walks them sorts by object ID.
    std::unordered_map<IKQBranchPos*, IKQTopicDrawing*> m_drawingByPos;
    std::unordered_map<IKQTopicDrawing*, IKQBranchPos*> m_posByDrawing;
    std::map<IKQBranchPos*, int> m_pendingBackgrounds;
    // Owned, unless the undo manager destroyed one first (it then leaves
    // this set through its gone handler).
    std::set<CVJMTopicData*> m_ownedData;
    std::vector<std::unique_ptr<GYBMContext>> m_keptPictures;
    CKQTopicDataManagerProp m_empty;
};
