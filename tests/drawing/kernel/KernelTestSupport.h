#pragma once
// What the drawing-kernel tests share: a kernel whose draw manager records
// its brackets and repaints, a plain drawing that records what its zones
// tell it, memory archives, and a listener that counts notifications.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "CGYBrush.h"
#include "IGYGraphics.h"
#include "CQKArch.h"
#include "CQKCustomInplaceEdit.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "IQKMemoryFile.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDInnerMessage.h"
#include "QKDLayer.h"
#include "QKDStyleManager.h"
#include "QKDStyleNotification.h"
#include "QKDrawKernel.h"

namespace kerneltest {

using archive_bytes::Bytes;
using Context = CQKContextT<ClassID const*>;

class PaintedBox;
inline constinit ClassID const class_CPaintedBox{nullptr, 0, "CPaintedBox", class_CQKDDrawing};
class HandledBox;
inline constinit ClassID const class_CHandledBox{nullptr, 0, "CHandledBox", class_CPaintedBox};

// A draw manager that remembers what its bracket did.
class RecordingDrawManager : public CQKDDrawManager {
public:
    using CQKDDrawManager::CQKDDrawManager;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new RecordingDrawManager(context); }

    void InvalidateContentRect(TQKRect<double> const& rect) override { repaints.push_back(rect); }
    // The tests' painted drawings join the store's classes.
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void SetContentFrame(TQKRect<double> frame) override { contentFrame = frame; }
    // Live drag and user drag trade places on every move while set.
    bool IsChangeState(TQKPoint<double> const& /*point*/) override { return changeState; }
    bool changeState = false;
    TQKRect<double> GetContentFrame() const override { return contentFrame; }

    std::vector<std::string> calls;
    std::vector<TQKRect<double>> repaints;
    TQKRect<double> contentFrame;

protected:
    void OnBeginUpdate() override
    {
        calls.push_back("begin");
        CQKDDrawManager::OnBeginUpdate();
    }
    void OnEndUpdate() override
    {
        calls.push_back("end");
        CQKDDrawManager::OnEndUpdate();
    }
    void OnCancelUpdate() override
    {
        calls.push_back("cancel");
        CQKDDrawManager::OnCancelUpdate();
    }
};

class TestKernel : public CQKDrawKernel {
public:
    explicit TestKernel(CQKStateUndoManager* undo = nullptr) : CQKDrawKernel(Registered(undo)) { InitDrawKernel(); }

    void RegisterDrawManager() override
    {
        GetObjectManager()->RegisterManagerT(&class_CQKDDrawManager, &RecordingDrawManager::Create);
    }

    RecordingDrawManager* Manager() const { return static_cast<RecordingDrawManager*>(GetDrawManager()); }
    CQKDStyleManager* Styles() const { return GetStyleManager(); }
    CQKDStyle* Default() const { return GetStyleManager()->GetDefaultStyle(); }
    CQKObjectT<ClassID const*>* Object(int id) const { return GetObjectManager()->GetObjectByID(id); }

    // One undo step around a change.
    template <class Change>
    void Step(Change&& change)
    {
        GetContext()->BeginUpdate();
        change();
        GetContext()->EndUpdate();
    }

    template <class T>
    int CountLive() const
    {
        int count = 0;
        GetObjectManager()->ForEachObject([&count](CQKObjectT<ClassID const*>* object) {
            auto* typed = dynamic_cast<T*>(object);
            if (typed != nullptr && !typed->IsDelete() && object->GetClassID() == T::GetTypeID())
                ++count;
        });
        return count;
    }

private:
    static CQKStateUndoManager* Registered(CQKStateUndoManager* undo)
    {
        RegisterFrameworkClassRecords();
        class_CPaintedBox.Register();
        class_CHandledBox.Register();
        return undo;
    }
};

// An editor that remembers how it was shown and hidden: at a caret (a
// click) or with a first character (typing; -1 selects the whole text).
class RecordingEditor : public CQKCustomInplaceEdit {
public:
    void SetPreferredWidth(double width) override { preferredWidth = width; }
    void ShowEditor(TQKRect<double>& rect, unsigned firstChar) override
    {
        shown.push_back(rect);
        typed.push_back(firstChar);
    }
    void ShowEditor(TQKRect<double>& rect, TQKPoint<double> caret) override
    {
        shown.push_back(rect);
        carets.push_back(caret);
    }
    void HideEditor() override { ++hidden; }
    void DataToControl() override {}
    void ControlToData() override { ++posted; }

    std::vector<TQKRect<double>> shown;
    std::vector<unsigned> typed;
    std::vector<TQKPoint<double>> carets;
    double preferredWidth = 0.0;
    int hidden = 0;
    int posted = 0;
};

// A drawing that draws nothing and keeps what it was told.
class TestDrawing : public CQKDDrawing {
public:
    explicit TestDrawing(Context* context) : CQKDDrawing(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new TestDrawing(context); }

    void DrawSelf(IGYGraphics* /*graphics*/) override {}
    void Invalidate() override
    {
        events.push_back("invalidate");
        CQKDDrawing::Invalidate();
    }
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override
    {
        if (auto* move = dynamic_cast<CQKDInnerMessageAZChangeOrigin*>(n)) {
            events.push_back("origin");
            offsets.push_back(move->GetOffset());
        } else if (dynamic_cast<CQKDInnerMessageClickZone*>(n) != nullptr) {
            events.push_back("click");
        } else if (auto* text = dynamic_cast<CQKDInnerMessageTextZone*>(n)) {
            events.push_back(text->IsDoubleClick() ? "double" : "text");
            offsets.push_back(text->GetPoint());
        } else if (dynamic_cast<CQKDStyleNotification*>(n) != nullptr) {
            events.push_back("style");
        }
        return CQKDDrawing::OnNotify(source, n);
    }
    void SetPreStageHit(CQKDActiveZone* hit)
    {
        SetPreStage(hit != nullptr);
        preStageHit = hit;
    }
    CQKDActiveZone* PreMouseOn(TQKPoint<double> const& /*point*/) override { return preStageHit; }

    // Puts exactly these entries into the child list, as a damaged store
    // might hold them.
    void ListExactly(std::vector<CQKDDrawing*> const& drawings)
    {
        if (auto* list = ListForChange()) {
            list->m_drawings.clear();
            for (CQKDDrawing* drawing : drawings)
                list->m_drawings.push_back(CQKDDrawingRef(drawing));
        }
    }

    // Puts exactly these entries into the zone list, as a damaged store
    // might hold them.
    void ZonesExactly(std::vector<CQKDActiveZone*> const& zones)
    {
        if (auto* data = ChangeBase()) {
            data->m_zones.clear();
            for (CQKDActiveZone* zone : zones)
                data->m_zones.emplace_back(zone);
        }
    }

    std::vector<std::string> events;
    std::vector<TQKPoint<double>> offsets;
    CQKDActiveZone* preStageHit = nullptr;
};

// A drawing of a class of its own that the store can make, filling its
// rectangle with a colour when one is given.
class PaintedBox : public TestDrawing {
public:
    using TestDrawing::TestDrawing;
    static ClassID const* GetTypeID() { return &class_CPaintedBox; }
    ClassID const* GetClassID() const override { return &class_CPaintedBox; }
    bool IsKindOf(ClassID const* record) const override { return QKRtti::IsKindOf(&class_CPaintedBox, record); }
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new PaintedBox(context); }

    void DrawSelf(IGYGraphics* graphics) override
    {
        if (!painted)
            return;
        graphics->BeginPath();
        graphics->AddRectangle(0.0, 0.0, GetSize().Width(), GetSize().Height());
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
    }

    CQKCustomInplaceEdit* GetInplaceEditForActiveZone(CQKDActiveZone* /*zone*/) override { return editor; }
    double GetPreferredTextAZWidth() override { return preferredTextWidth; }
    bool azQueryCanOffset(CQKDActiveZone* /*zone*/) override { return zonesMoveBox; }

    bool painted = false;
    GY_COLOR colour;
    // What an editing test gives the box to edit its text with.
    CQKCustomInplaceEdit* editor = nullptr;
    double preferredTextWidth = 0.0;
    // Whether a dragged zone may move the box (a preview then follows a
    // clone of the zone rather than clones of the whole selection).
    bool zonesMoveBox = true;
};

// A box whose restore after a read enables its side handles, as a page's
// topics do.
class HandledBox : public PaintedBox {
public:
    static constexpr unsigned kSides = CQKDDrawing::kResizeLeft | CQKDDrawing::kResizeRight;
    using PaintedBox::PaintedBox;
    static ClassID const* GetTypeID() { return &class_CHandledBox; }
    ClassID const* GetClassID() const override { return &class_CHandledBox; }
    bool IsKindOf(ClassID const* record) const override { return QKRtti::IsKindOf(&class_CHandledBox, record); }
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new HandledBox(context); }

    unsigned ResizeMaskOnRestore() const override { return kSides; }
    void RestoreSerializedData(CQKDStateManager* stateManager) override
    {
        PaintedBox::RestoreSerializedData(stateManager);
        EnableResizing(kSides);
    }
};

inline void RecordingDrawManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    CQKDDrawManager::GetObjectCreatePtrList(factories);
    factories[&class_CPaintedBox] = &PaintedBox::Create;
    factories[&class_CHandledBox] = &HandledBox::Create;
}

// Counts the notifications that reach it.
class CountingListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        if (dynamic_cast<CQKDStyleNotification*>(n) != nullptr)
            ++styleNotifications;
        return 0;
    }
    int styleNotifications = 0;
};

using archive_bytes::StoreBytes;
using BytesArchive = archive_bytes::OwnedLoadArchive;

inline Bytes Save(CQKDrawKernel& kernel)
{
    return StoreBytes([&kernel](CQKArch* archive) { kernel.GetObjectManager()->Serialize(archive); });
}

inline bool Load(CQKDrawKernel& kernel, Bytes const& bytes)
{
    BytesArchive archive(bytes);
    bool const loaded = kernel.GetObjectManager()->Serialize(archive.get());
    kernel.GetObjectManager()->AfterSerialize(archive.get());
    return loaded;
}

// Little-endian bytes as the archives write them.
class ByteWriter {
public:
    ByteWriter& I32(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    ByteWriter& U8(unsigned value)
    {
        bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    ByteWriter& F64(double value)
    {
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<unsigned char>(raw >> (8 * i)));
        return *this;
    }
    // A class name: its byte count, then the bytes.
    ByteWriter& Name(std::string const& name)
    {
        I32(static_cast<std::int32_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        return *this;
    }
    // ASCII text as UTF-16 units.
    ByteWriter& Utf16(std::string const& text)
    {
        for (char c : text) {
            U8(static_cast<unsigned char>(c));
            U8(0);
        }
        return *this;
    }

    Bytes bytes;
};

}  // namespace kerneltest
