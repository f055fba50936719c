// Text from documents laid out, measured and drawn: topic titles, notes and
// style texts reach the device as wide text of any element values. The
// input is the wide text, 4 bytes an element (little-endian), after one
// byte of box flags and one of font choice. Checks: the character widths
// count the elements and add up to the line's width, a pair's second
// element has no width, and drawing never puts the context into an error.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CGYBrush.h"
#include "CGYFont.h"
#include "CGYQuartzDraw.h"
#include "FuzzCheck.h"
#include "GYBMContext.h"

namespace {

wchar_t const* const kFaces[] = {L"Helvetica", L"Lucida Grande", L"Times", L"Courier New", L"NoSuchFace"};

bool IsHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// fontconfig holds parts of its fonts' data through offsets the leak
// checker cannot follow, and loses a little each time it parses the
// system's configuration; no caller can avoid either.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 2)
        return 0;
    int const flags = (data[0] & 0x3) | (data[0] >> 2 & 0xF) << 16;
    CGYFont font(kFaces[data[1] % std::size(kFaces)], 4 + data[1] / 8, data[1] & 7);
    std::wstring text((size - 2) / 4, L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t value = 0;
        std::memcpy(&value, data + 2 + 4 * i, 4);
        text[i] = static_cast<wchar_t>(value);
    }
    if (text.size() > 256)
        return 0;
    std::size_t const elements = std::wcslen(text.c_str());

    static GYBMContext bitmap;
    if (!bitmap.IsValid())
        bitmap.Create(64, 64, GYPF_ARGB_PREMULTIPLIED);
    CGYQuartzDraw device(&bitmap);
    std::vector<double> widths(elements + 1, -1);
    int const count = device.GetCharsWidth(text.c_str(), static_cast<int>(text.size()), &font, widths.data(),
                                           static_cast<int>(widths.size()));
    FUZZ_CHECK(count == static_cast<int>(elements));
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(widths[i] >= 0 && std::isfinite(widths[i]));
        if (i > 0 && IsHigh(text[i - 1]) && IsLow(text[i]))
            FUZZ_CHECK(widths[i] == 0);
        sum += widths[i];
    }
    CGYBrush const brush;
    double width = -1;
    device.DrawString(2, 2, text.c_str(), static_cast<int>(text.size()), &font, &brush, &width);
    FUZZ_CHECK(std::fabs(width - sum) <= 1e-6 * (1 + sum));
    device.DrawString(2, 2, 40, 40, text.c_str(), static_cast<int>(text.size()), &font, &brush, flags);
    FUZZ_CHECK(cairo_status(device.GetCGContext()) == CAIRO_STATUS_SUCCESS);
    return 0;
}
