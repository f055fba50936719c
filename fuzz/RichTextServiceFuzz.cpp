// Rich texts from documents and the clipboard through the rich-text
// service: read, edited over a selection, measured and drawn. The RTF codec
// has its own target; this one covers what the service adds on top of it:
// selections over any text (pairs, lone surrogates, ends past the text),
// run records, the layout of runs and paragraphs in UTF-8, and drawing.
//
// Input: a control byte (the width and the edits), a selection start and
// a selection end (signed bytes), then the text: each byte a character,
// or UTF-16LE units after an FF FE mark. Checks: lengths and selections
// count the units of the plain text; run records cover it; what the
// service writes reads back to the same characters; a text laid out again
// at its measured width breaks where it broke (when no character alone was
// wider than the width); drawing leaves the context usable.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

#include "CGYQuartzDraw.h"
#include "CQKRichTextService.h"
#include "FuzzCheck.h"
#include "GYBMContext.h"
#include "RichTextLayout.h"
#include "RtfReader.h"
#include "Utf16Text.h"

namespace {

double const kFuzzWidths[] = {0, -1, 1, 13.5, 227, 1e9, std::numeric_limits<double>::quiet_NaN(), 60};

std::u16string FuzzCharacters(std::uint8_t const* data, std::size_t size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xFE)
        return std::u16string(data, data + size);
    std::u16string units;
    units.reserve((size - 2) / 2);
    for (std::size_t i = 2; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    return units;
}

void CheckRuns(CQKRichTextService& service)
{
    IQKRichTextService::FontInfoList runs;
    service.GetFontAndColorInfo(runs);
    service.GetFontColorInfo(runs);
    long long total = 0;
    for (QKRTFTextBlockFontInfo const* info : runs) {
        FUZZ_CHECK(info->m_Length > 0);
        total += info->m_Length;
    }
    FUZZ_CHECK(total == 2LL * service.GetTextLength());
    service.KillFontAndColorInfo(runs);
}

}  // namespace

// fontconfig holds parts of its fonts' data through offsets the leak
// checker cannot follow; no caller can avoid it.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 3 || size > 4096)
        return 0;
    std::uint8_t const control = data[0];
    int const from = static_cast<std::int8_t>(data[1]);
    int const to = static_cast<std::int8_t>(data[2]);
    std::wstring const text = platform::text::Utf16ToWide(FuzzCharacters(data + 3, size - 3));

    CQKRichTextService service(nullptr, true, false);
    service.SetText(text);
    std::wstring const plain = service.GetText(false);
    FUZZ_CHECK(service.GetTextLength() == static_cast<int>(plain.size()));
    CheckRuns(service);

    // Edits over the selection.
    service.SetSel(from, to);
    RichTextModel::Selection const selection = service.Model().GetSelection();
    FUZZ_CHECK(selection.start <= selection.end && selection.end <= plain.size());
    int height = 0;
    FUZZ_CHECK(service.GetFontHeight(height) == (selection.Length() > 0));
    if (control & 0x08)
        service.SetFontStyle(control >> 4);
    if (control & 0x10)
        service.SetFontHeight(from * 40);
    if (control & 0x20)
        service.SetFontColor(static_cast<QKULong>(to) * 0x010305u);
    if (control & 0x40)
        service.ReplaceSelText(plain.substr(0, static_cast<std::size_t>(std::abs(to))).c_str());
    if (control & 0x80)
        service.SetAlign(from & 3);
    CheckRuns(service);

    // What the service writes reads back to its characters.
    std::wstring const edited = service.GetText(false);
    std::wstring const rtf = service.GetText(true);
    CQKRichTextService again(nullptr, true, false);
    again.SetText(rtf);
    FUZZ_CHECK(again.GetText(false) == edited);
    FUZZ_CHECK(again.GetText(true) == rtf);

    // Measured, laid out again at the measured width, drawn.
    double const width = kFuzzWidths[control & 7];
    TQKSize<double> dim;
    FUZZ_CHECK(service.GetTextDim(dim, rtf, width) == 1);
    FUZZ_CHECK(std::isfinite(dim.Width()) && std::isfinite(dim.Height()));
    FUZZ_CHECK(dim.Width() >= 0 && dim.Height() > 0);
    platform::text::AttributedText const rich = platform::rtf::RtfReader::Read(platform::text::WideToUtf16(rtf));
    RichTextLayout const measured(rich, width);
    FUZZ_CHECK(measured.Size().Width() == dim.Width() && measured.Size().Height() == dim.Height());
    // Unless a character alone is wider than the width (then its line is,
    // and the box takes more of the others).
    if (dim.Width() > 0 && (!(width > 0) || !std::isfinite(width) || dim.Width() <= width)) {
        RichTextLayout const boxed(rich, dim.Width());
        FUZZ_CHECK(boxed.LineStarts() == measured.LineStarts());
    }

    static GYBMContext bitmap;
    if (!bitmap.IsValid())
        bitmap.Create(64, 64, GYPF_ARGB_PREMULTIPLIED);
    {
        CGYQuartzDraw device(&bitmap);
        device.Scale(0.5, 0.5);
        service.DrawText(&device, TQKRect<double>(-4, -8, -4 + dim.Width(), -8 + dim.Height()), rtf, nullptr);
    }
    FUZZ_CHECK(cairo_status(bitmap.GetContext()) == CAIRO_STATUS_SUCCESS);
    return 0;
}
