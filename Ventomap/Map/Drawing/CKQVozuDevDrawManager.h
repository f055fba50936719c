#pragma once
// The draw manager of a map page: the library's draw manager with the
// map's rules. Topic drawings are made through it; free shapes and vector
// pictures stay beneath the topics; the arrow keys walk from topic to
// topic; the wheel, the page keys and a few chords scroll, zoom and reorder
// shapes; a topic dragged by the user is reported as one event; and it
// lends the drawings the pictures they paint.

#include <map>
#include <memory>

#include "CKQBranchLineBatch.h"
#include "IQKDStockImageProvider.h"
#include "QKDDrawManager.h"

class CKQTopicDrawing;
class CQKCustomInplaceEdit;
class CQKRichTextNotificationMessage;
class CVJImageList;
class GYVectorFormatManager;
class IKQApplicationPictures;
class IKQTopicDrawing;
class IQKRichTextService;

// Pointers the page's view controller sets; undoable, owned by nobody here.
class CKQVozuDevDrawManagerProp : public TQKDPropT<CKQVozuDevDrawManagerProp, CQKDDrawManagerProp> {
public:
    GYVectorFormatManager* m_shapeOutlines = nullptr;
    CVJImageList* m_backgroundImages = nullptr;
    CVJImageList* m_embeddedImages = nullptr;

    auto Own() const { return std::tie(m_shapeOutlines, m_backgroundImages, m_embeddedImages); }
};

// What notification message 23 carries (first parameter: its address): the
// point to zoom about, in content units, and the scale wanted.
struct SKQZoomRequest {
    TQKPoint<double> point{0.0, 0.0};
    double scaleX = 1.0;
    double scaleY = 1.0;
};

class CKQVozuDevDrawManager : public CQKDDrawManager {
    QK_DECLARE_RTTI(CKQVozuDevDrawManager);

public:
    enum eSearchDirection { kSearchRight = 0, kSearchLeft = 1, kSearchUp = 2, kSearchDown = 3 };
    enum eDrawingType : unsigned { kTypeShape = 1, kTypeVector = 2, kTypeTopic = 4, kTypeRelation = 8 };
    // The in-place editor of topic texts, as the page registers it.
    static constexpr int kTopicTextEditorID = 0;
    // Codes of the rich-text service's messages it answers.
    static constexpr QKLong kRichTextPost = 0;
    static constexpr QKLong kRichTextCancel = 1;
    // Codes of the messages it sends its listeners.
    static constexpr QKLong kMessageFreehandMode = 9;
    static constexpr QKLong kMessageFloatingMode = 10;
    static constexpr QKLong kMessageZoom = 23;
    static constexpr int kFirstEmbeddedImageID = 10000;
    static constexpr double kMaxEmbeddedSide = 200.0;
    static constexpr double kEmbeddedFrame = 4.0;
    static constexpr double kArrowScrollStep = 10.0;
    static constexpr double kZoomStep = 0.1;

    explicit CKQVozuDevDrawManager(Context* context);
    ~CKQVozuDevDrawManager() override;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CKQVozuDevDrawManager(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQVozuDevDrawManagerProp; }
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    // The border counts the shapes a read put beneath the topics.
    void AfterLoading() override;
    virtual void ExportToPDF(IGYGraphics* graphics, TQKRect<double> const& rect);  // the map within rect, for a PDF page

    // --- Topic drawings ---------------------------------------------------------
    virtual CKQTopicDrawing* CreateTopicDrawing();
    virtual IKQTopicDrawing* iCreateTopicDrawing();

    // --- Shapes beneath the topics ------------------------------------------------
    void drAdd(CQKDDrawing* drawing) override;
    bool drRemove(CQKDDrawing* drawing) override;
    bool drDelete(CQKDDrawing* drawing) override;
    int GetShapesBorder() const { return m_shapesBorder; }
    void SetShapesBorder(int border) { m_shapesBorder = border; }
    bool GetUseShapesBorder() const { return m_useShapesBorder; }
    void SetUseShapesBorder(bool on) { m_useShapesBorder = on; }
    // The ordering chords: a shape beneath the topics moves only among the
    // shapes there, and the border is read again from the layer.
    enum class EKQShapeOrder { kToFront, kToBack, kBackward, kForward };
    void ReorderShape(CQKDDrawing* shape, EKQShapeOrder order);
    // The topic that shows the drop mark of a dragged relation end, by
    // object ID (-1 for none): one per page, gone with its topic.
    QKLong GetRelationDropMark() const { return m_relationDropMark; }
    void SetRelationDropMark(QKLong id) { m_relationDropMark = id; }
    // Invalidates the top-level drawings of the kinds in the eDrawingType mask.
    void UpdateDrawingByType(unsigned types, bool selectedOnly);
    static bool IsOfTypes(CQKDDrawing const* drawing, unsigned types);

    // --- Keyboard navigation --------------------------------------------------------
    CQKDDrawing* FindNearestDrawing(int direction);
    void SelectRight() { SelectInDirection(kSearchRight); }
    void SelectLeft() { SelectInDirection(kSearchLeft); }
    void SelectUp() { SelectInDirection(kSearchUp); }
    void SelectDown() { SelectInDirection(kSearchDown); }
    void SelectOutline(int direction);

    // --- Pictures ----------------------------------------------------------------------
    CKQVozuDevDrawManagerProp const& MapProps() const { return Read<CKQVozuDevDrawManagerProp>(); }
    void SetShapeOutlines(GYVectorFormatManager* outlines);
    void SetBackgroundImages(CVJImageList* images);
    void SetEmbeddedImages(CVJImageList* images);
    void SetApplicationPictures(IKQApplicationPictures* pictures) { m_appPictures = pictures; }
    IKQApplicationPictures* GetApplicationPictures() const { return m_appPictures; }
    class GYVectorFormat* GetShape(int id) const;
    GYBMContext* GetBGImageByID(int id) const;
    GYBMContext* GetEmbImageByID(int id) const;
    TQKSize<double> CalcEmbeddedImageDim(int id) const;
    // The displayed size of a picture of w by h pixels: at most 200 on its
    // longer side, plus the frame.
    static TQKSize<double> EmbeddedDimOf(double w, double h);
    GYBMContext* GetIconByID(int id) const;
    bool IsIconAZIDCorrect(int, int, int) const { return true; }
    // The small pictures topics draw on their buttons, by number.
    void SetSpecialImage(int id, GYBMContext* bitmap) { m_specialImages[id] = bitmap; }
    GYBMContext* GetSpecialImage(int id) const;

    // --- Text ----------------------------------------------------------------------------
    IQKRichTextService* GetRichTextService() const { return m_richText.get(); }

    // --- Modes ---------------------------------------------------------------------------
    void SetFreehandMode(bool on);
    bool GetFreehandMode() const { return m_freehandMode; }
    void SetFloatingMode(bool on);
    bool GetFloatingMode() const { return m_floatingMode; }

    // --- User drag of a topic ---------------------------------------------------------
    // The user-drag interaction state calls these four in order.
    void DoUserDrag_Initialize() override;
    void DoUserDrag_Move(unsigned flags, TQKPoint<double> const& point) override;
    void DoUserDrag_LBUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoUserDrag_Finalize() override;
    TQKPoint<double> GetDragPoint() const { return m_dragPoint; }
    // A live drag of a topic becomes a user drag (and back) in freehand
    // mode: the answer depends on the state, not on the point.
    bool IsChangeState(TQKPoint<double> const& point) override;
    // Ends a live drag without moving anything; nothing outside one.
    void CancelWYSIWYG();

    // --- In-place editors ----------------------------------------------------------------
    // The editor under the ID becomes this one, whatever was there. The one
    // it displaces must still live: its running edit is committed and it
    // leaves this host. A null editor only takes the old one away.
    void ReplaceInplaceEdit(int id, CQKCustomInplaceEdit* editor);

    CQKDDrawing* GetFirstSelectedDrawing() const;

    // The branch lines and extents a page refresh defers to its end.
    CKQBranchLineBatch& GetBranchLineBatch() { return m_branchLines; }

private:
    // The special pictures for the library's handles.
    class CZVIconDelegate : public IQKDStockImageProvider {
    public:
        explicit CZVIconDelegate(CKQVozuDevDrawManager* owner) : m_owner(owner) {}
        GYBMContext* GetSpecialImage(int id) override { return m_owner->GetSpecialImage(id); }

    private:
        CKQVozuDevDrawManager* m_owner;
    };

    void SelectInDirection(int direction);
    bool OnRichTextMessage(CQKNotification* n);
    // Scrolls so that an editor grown to the message's size stays visible.
    void KeepGrowingEditorInView(CQKRichTextNotificationMessage const& message);
    bool OnMouse(CQKNotification* n);
    bool OnKey(CQKNotification* n);
    void ScrollBy(double dx, double dy);
    void RecountShapesBorder();
    // How many free shapes lie at the bottom of the layer, beneath its
    // first other drawing.
    static int ShapesRangeOf(CQKDLayer const* layer);
    bool IsBelowShapesBorder(CQKDDrawing* drawing) const;

    TQKPoint<double> m_dragPoint{0.0, 0.0};
    bool m_freehandMode = false;
    bool m_floatingMode = false;
    std::map<int, GYBMContext*> m_specialImages;
    std::unique_ptr<IQKRichTextService> m_richText;
    std::unique_ptr<CZVIconDelegate> m_iconDelegate;
    IKQApplicationPictures* m_appPictures = nullptr;
    int m_shapesBorder = 0;
    bool m_useShapesBorder = true;
    QKLong m_relationDropMark = -1;
    CKQBranchLineBatch m_branchLines;
};
