// Writes the seed pictures of the vector picture fuzz target with our own
// recorder: lines, splines, arcs, rectangles, ellipses and polylines with
// pens, brushes and shadows; texts with fonts and colours; rasters held
// and by image ID; and one picture of every record type.
// Usage: VectorPictureSeeds FOLDER

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "CQKArch.h"
#include "GYBMContext.h"
#include "FrameworkClassRecords.h"
#include "IQKMemoryFile.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDVectorDrawing.h"
#include "QKDrawKernel.h"
#include "QKDVFMemoryRasterImages.h"
#include "QKDVectorFormat.h"

namespace {

// The archive starts with no buffer and zero length, so storing grows a memory file that the
// archive owns. Its GetLength bytes go to disk as they are, with no header around them. A file
// that could not be opened or written leaves the stream failed, and that is what the result
// reports.
bool WriteVectorSeed(std::string const& path, CQKDVectorFormat& picture)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    picture.Serialize(archive);
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<char const*>(archive.GetMemoryFile()->GetBuffer()), archive.GetLength());
    return static_cast<bool>(out);
}

GY_COLOR SeedColour(QKULong colorref)
{
    GY_COLOR colour;
    colour = colorref;
    return colour;
}

// Records two objects: pen, brush and shadow settings with a line path and a spline, then a second
// pen pattern with an arc, a rectangle, an ellipse and a polyline. Three seeds share it: the plain
// one, the scaled one and the one of every type.
void RecordShapes(CQKDVectorFormat& picture)
{
    picture.StartRecording();
    picture.StartObject();
    picture.SetPenColor(SeedColour(0xFF0000FFu));
    picture.SetPenWidth(2.5);
    picture.SetBrushPattern(50);
    picture.SetBrushFgndColor(SeedColour(0xFF00FF00u));
    picture.SetShadowFgndColor(SeedColour(0x80000000u));
    picture.MoveTo(10, 10);
    picture.LineTo(90, 10);
    picture.LineTo(90, 60);
    // The line path and the spline end with different flags, so the seed holds both kinds of
    // ending.
    picture.EndGeometry(true, true, false);
    picture.MoveTo(100, 100);
    VF_SPLINE spline;
    // The first control point repeats the MoveTo above, (100, 100), so the curve starts where the
    // pen stands.
    spline.m_points[0] = TQKPoint<double>(100, 100);
    spline.m_points[1] = TQKPoint<double>(120, 40);
    spline.m_points[2] = TQKPoint<double>(160, 160);
    spline.m_points[3] = TQKPoint<double>(180, 100);
    picture.AddSpline(spline);
    picture.EndGeometry(false, true);
    picture.StartObject();
    picture.SetPenPattern(3);
    // Fields not set here, and likewise in the rectangle and the ellipse below, go out with the
    // values their constructors gave them.
    VF_ARC arc;
    arc.m_p2 = TQKPoint<double>(50, 30);
    arc.m_sweepAngle = 2.0;
    picture.AddArc(arc);
    VF_RECT rect;
    rect.m_leftTop = TQKPoint<double>(5, 5);
    rect.m_rightBottom = TQKPoint<double>(25, 15);
    picture.AddRect(rect);
    VF_ELLIPSE ellipse;
    ellipse.m_rightBottom = TQKPoint<double>(40, 20);
    picture.AddEllipse(ellipse);
    VF_POLYLINE polyline;
    polyline.m_points = {TQKPoint<double>(0, 0), TQKPoint<double>(5, 9), TQKPoint<double>(12, 3)};
    picture.AddPolyline(polyline);
    picture.EndRecording();
}

// The font and the text colour are recorded in the first object only; the second object adds its
// text without setting either again.
void RecordTexts(CQKDVectorFormat& picture)
{
    picture.StartRecording();
    picture.StartObject();
    VF_FONT font;
    font.m_faceName = L"Helvetica";
    font.m_size = 12;
    font.m_style = 1;
    font.m_textFlags = 0x10000;
    picture.AddFont(font);
    picture.SetTextFgndColor(SeedColour(0xFF336699u));
    VF_TEXT boxed;
    boxed.m_leftTop = TQKPoint<double>(10, 10);
    boxed.m_rightBottom = TQKPoint<double>(110, 50);
    boxed.m_text = L"A boxed text that wraps";
    picture.AddText(boxed);
    picture.StartObject();
    VF_TEXT line;
    // This text has a top left corner and no height limit, against the boxed one with both corners
    // given. Its characters lie on both sides of U+00FF.
    line.m_leftTop = TQKPoint<double>(0, 80);
    line.m_text = L"One line \u00e9\u4e2d";
    line.m_heightLimited = false;
    picture.AddText(line);
    picture.EndRecording();
}

// With a null store the raster is recorded without a manager to hand the bitmap to; with a store
// the manager must be set before AddRaster runs, as here.
void RecordRasters(CQKDVectorFormat& picture, IQKDVFRasterImagesManager* store)
{
    picture.setRasterImagesManager(store);
    auto bitmap = std::make_shared<GYBMContext>();
    bitmap->Create(6, 4, GYPF_ARGB_PREMULTIPLIED);
    cairo_set_source_rgb(bitmap->GetContext(), 0.8, 0.2, 0.1);
    cairo_paint(bitmap->GetContext());
    picture.StartRecording();
    picture.StartObject();
    VF_RASTER raster;
    // The 6 by 4 bitmap is stretched to a target 200 wide and 100 high. The clip, 80 by 70, lies
    // inside that target.
    raster.m_target = TQKRect<double>(10, 20, 210, 120);
    raster.m_clip = TQKRect<double>(20, 30, 100, 100);
    raster.m_width = 6;
    raster.m_height = 4;
    raster.m_stretched = true;
    // The clip rectangle is filled in either way, but only the seed without a store switches it
    // on, so the two raster seeds cover both cases.
    raster.m_clipped = store == nullptr;
    raster.SetBMContext(bitmap);
    picture.AddRaster(raster);
    picture.EndRecording();
}

// The shapes come from the recorder; the records after them are appended one by one after
// EndRecording, so their order is just the order of these calls. Each record is handed over as a
// unique_ptr, and the picture owns it from then on.
void RecordEveryType(CQKDVectorFormat& picture)
{
    RecordShapes(picture);
    picture.AddRecord(std::make_unique<VF_SBEGIN>());
    picture.AddRecord(std::make_unique<VF_PATH_BEGIN>());
    picture.AddRecord(std::make_unique<VF_PATH_END>());
    auto clip = std::make_unique<VF_CLIP>();
    clip->m_mode = 1;
    clip->m_points = {TQKPoint<double>(1, 2), TQKPoint<double>(3, 4)};
    picture.AddRecord(std::move(clip));
    picture.AddRecord(std::make_unique<VF_ASSERT>("EndGeometry"));
    picture.AddRecord(std::make_unique<VF_TEXTCOLORS>());
    picture.AddRecord(std::make_unique<VF_SEND>());
}

// A kernel with a recorded vector drawing and a copy of it.
bool WriteVectorKernelSeed(std::string const& path)
{
    RegisterFrameworkClassRecords();
    CQKDrawKernel kernel(nullptr);
    kernel.InitDrawKernel();
    CQKDContext* context = kernel.GetContext();
    // The bracket spans the making of both drawings and closes before the kernel is serialized, so
    // the store is written outside an update.
    context->BeginUpdate();
    CQKDDrawManager* manager = kernel.GetDrawManager();
    auto* drawing = dynamic_cast<CQKDVectorDrawing*>(manager->CreateDrawing(&class_CQKDVectorDrawing));
    if (drawing == nullptr)
        return false;
    drawing->StartRecording();
    drawing->MoveTo(0, 0);
    drawing->LineTo(40, 30);
    VF_TEXT text;
    text.m_leftTop = TQKPoint<double>(5, 40);
    text.m_text = L"Picture";
    drawing->StartObject();
    drawing->AddText(text);
    drawing->EndRecording();
    drawing->SetOrigin(TQKPoint<double>(20, 10));
    auto* copy = dynamic_cast<CQKDVectorDrawing*>(manager->CreateDrawing(&class_CQKDVectorDrawing));
    if (copy == nullptr)
        return false;
    copy->CopyData(drawing);
    // Set after CopyData, so the copied data cannot replace it. The store then holds two drawings
    // of one recording.
    copy->SetSize(TQKSize<double>(80, 20));
    context->EndUpdate();
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    kernel.GetObjectManager()->Serialize(&archive);
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<char const*>(archive.GetMemoryFile()->GetBuffer()), archive.GetLength());
    return static_cast<bool>(out);
}

}  // namespace

// The kernel seed measures its text through Pango: fontconfig loses a
// little each time it parses the system's configuration, which no caller
// can avoid.
extern "C" char const* __lsan_default_suppressions()
{
    // LeakSanitizer asks for this text itself and drops leaks whose stack passes through the named
    // library; other leaks are still reported.
    return "leak:libfontconfig.so\n";
}

// Gives 0 when all seeds were written, 1 when one failed and 2 for a wrong argument count. A
// failed seed does not stop the later ones. The folders must exist already, because opening an
// output file does not create them.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: VectorPictureSeeds FOLDER [KERNEL_FOLDER]\n");
        return 2;
    }
    std::string const folder = argv[1];
    bool ok = true;
    {
        CQKDVectorFormat picture(1.0, true);
        RecordShapes(picture);
        ok &= WriteVectorSeed(folder + "/shapes", picture);
    }
    {
        CQKDVectorFormat picture(2.0, true);
        // Same shapes as the first seed, so the two differ only in the scale and the zero point,
        // both set before recording.
        picture.setZero(TQKPoint<double>(3, 4));
        RecordShapes(picture);
        ok &= WriteVectorSeed(folder + "/shapes-scaled", picture);
    }
    {
        CQKDVectorFormat picture(1.0, true);
        RecordTexts(picture);
        ok &= WriteVectorSeed(folder + "/texts", picture);
    }
    {
        CQKDVectorFormat picture(1.0, true);
        RecordRasters(picture, nullptr);
        ok &= WriteVectorSeed(folder + "/raster-held", picture);
    }
    {
        // Declared before the picture, so it is destroyed after it and the picture's pointer to it
        // stays valid throughout.
        CQKDVFMemoryRasterImages store;
        CQKDVectorFormat picture(1.0, true);
        RecordRasters(picture, &store);
        ok &= WriteVectorSeed(folder + "/raster-by-id", picture);
    }
    {
        CQKDVectorFormat picture(1.0, true);
        RecordEveryType(picture);
        ok &= WriteVectorSeed(folder + "/every-type", picture);
    }
    if (argc == 3)
        ok &= WriteVectorKernelSeed(std::string(argv[2]) + "/vector-drawings.bin");
    return ok ? 0 : 1;
}
