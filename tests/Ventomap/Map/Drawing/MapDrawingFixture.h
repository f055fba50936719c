#pragma once
// What the map drawing tests share: a page's draw kernel measuring with
// fixed metrics (7 units a character, 14 a line), topics made and placed
// inside one undo step each, a size calculator that answers a set size,
// and the kernel's store as bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CQKEventListenerT.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "FixedMetricRichTextService.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include <cairo.h>
#include "IKQTopicSizeCalculator.h"
#include "QKDContext.h"
#include "QKDSelectionManager.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"
#include "QKDLayer.h"

namespace maptest {

using Bytes = archive_bytes::Bytes;
using Pt = TQKPoint<double>;
using Sz = TQKSize<double>;

// Answers every topic with the size it was given.
class FixedSizeCalculator : public IKQTopicSizeCalculator {
public:
    TQKSize<double> CalcTopicBounds(std::wstring const&, CQKDStyle*, CKQTopicDrawing*, IKQBranchPos*) override
    {
        ++calls;
        return size;
    }
    TQKSize<double> size{100.0, 40.0};
    int calls = 0;
};

// Keeps the draw-kernel events it is told of, by code.
class EventLog : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    QKLong OnEventHandler(Event* event) override
    {
        codes.push_back(event->GetClassID());
        return 0;
    }
    int Count(CQKDDrawKernelEventEnum code) const
    {
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }
    std::vector<CQKDDrawKernelEventEnum> codes;
};

// Little-endian values as the archives write them.
class MapBytes {
public:
    MapBytes& I32(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    MapBytes& U8(unsigned value)
    {
        bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    MapBytes& F64(double value)
    {
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<unsigned char>(raw >> (8 * i)));
        return *this;
    }
    // A wide text: its byte count, then UTF-16 units (ASCII here).
    MapBytes& Text(std::string const& text)
    {
        I32(static_cast<std::int32_t>(2 * text.size()));
        for (char c : text)
            U8(static_cast<unsigned char>(c)).U8(0);
        return *this;
    }
    Bytes bytes;
};

// Pixels of the painting tests: a white bitmap, and what lies at a point.
struct MapPixel {
    int red, green, blue, alpha;
    bool IsInk() const { return red > 180 && green < 120 && blue < 120; }
    bool IsPaper() const { return red > 230 && green > 230 && blue > 230; }
};

inline std::unique_ptr<GYBMContext> WhiteBitmap(int width, int height)
{
    auto bitmap = std::make_unique<GYBMContext>();
    bitmap->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = bitmap->GetContext();
    cairo_save(context);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_restore(context);
    return bitmap;
}

inline MapPixel PixelAt(GYBMContext& bitmap, int x, int y)
{
    cairo_surface_flush(cairo_get_target(bitmap.GetContext()));
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return {p[2], p[1], p[0], p[3]};
}

// A drawing painted where it lies on the page.
inline std::unique_ptr<GYBMContext> PaintAtOrigin(CQKDDrawing* drawing, int width, int height, bool printing = false)
{
    std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(width, height);
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
    graphics->SetPrintingFlag(printing);
    graphics->PushTransform();
    graphics->Translate(drawing->GetGlobalOrigin().x, drawing->GetGlobalOrigin().y);
    drawing->DrawSelf(graphics.get());
    graphics->PopTransform();
    graphics.reset();
    return bitmap;
}

class MapKernel {
public:
    explicit MapKernel(CQKStateUndoManager* undo = nullptr) : kernel(undo) { kernel.InitDrawKernel(); }

    CKQVozuDevDrawManager* Manager() const { return kernel.GetVozuDevDrawManager(); }
    CQKDStyle* Default() const { return kernel.GetStyleManager()->GetDefaultStyle(); }

    template <class Change>
    void Step(Change&& change)
    {
        kernel.GetContext()->BeginUpdate();
        change();
        kernel.GetContext()->EndUpdate();
    }

    Bytes Save()
    {
        return archive_bytes::StoreBytes([this](CQKArch* archive) { kernel.GetObjectManager()->Serialize(archive); });
    }
    bool Load(Bytes const& bytes)
    {
        archive_bytes::OwnedLoadArchive archive(bytes);
        bool const loaded = kernel.GetObjectManager()->Serialize(archive.get());
        kernel.GetObjectManager()->AfterSerialize(archive.get());
        return loaded;
    }

    // The live objects of a class, in ID order.
    template <class T>
    std::vector<T*> Live() const
    {
        std::vector<T*> found;
        kernel.GetObjectManager()->ForEachObject([&found](CQKObjectT<ClassID const*>* object) {
            auto* typed = dynamic_cast<T*>(object);
            if (typed != nullptr && !typed->IsDelete() && object->GetClassID() == T::GetTypeID())
                found.push_back(typed);
        });
        return found;
    }

    CKQVozuDevDrawKernel kernel;
};

class MapDrawingFixture : public ::testing::Test {
protected:
    MapDrawingFixture() : metrics(7.0, 14.0), map(std::make_unique<MapKernel>(&undo)) {}

    CKQVozuDevDrawManager* Manager() const { return map->Manager(); }
    template <class Change>
    void Step(Change&& change)
    {
        map->Step(std::forward<Change>(change));
    }

    // A topic at (x, y) of the given size, bound to the calculator.
    CKQTopicDrawing* Topic(double x, double y, double w = 100.0, double h = 40.0)
    {
        CKQTopicDrawing* topic = nullptr;
        Step([&] {
            topic = Manager()->CreateTopicDrawing();
            topic->InitTopicDrawing(&calculator);
            topic->SetOrigin(Pt(x, y));
            topic->SetSize(Sz(w, h));
        });
        return topic;
    }
    // A subtopic of parent, shown with its line.
    CKQTopicDrawing* Child(CKQTopicDrawing* parent, double x, double y, double w = 100.0, double h = 40.0)
    {
        CKQTopicDrawing* child = Topic(x, y, w, h);
        Step([&] {
            child->iSetParent(parent);
            child->iShow();
        });
        return child;
    }
    // Sets an integer attribute on a topic's own style.
    void SetInteger(CQKDDrawing* drawing, int id, int value)
    {
        Step([&] {
            auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(
                drawing->GetCustomStyle()->GetAttribIn(static_cast<EQKDStyleAttribID>(id), true, true));
            attrib->SetValue(value);
        });
    }
    void Select(CQKDDrawing* drawing)
    {
        Step([&] {
            Manager()->GetSelectionManager()->drClear(true);
            if (drawing != nullptr)
                Manager()->GetSelectionManager()->drAdd(drawing);
        });
    }
    CQKDDrawing* Selected() const { return Manager()->GetFirstSelectedDrawing(); }

    FixedMetricServiceFactory metrics;
    CQKStateUndoManager undo;
    FixedSizeCalculator calculator;
    std::unique_ptr<MapKernel> map;
};

}  // namespace maptest
