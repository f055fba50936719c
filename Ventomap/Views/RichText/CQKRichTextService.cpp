/*
 * Implements the rich text interface along two separate paths. Editing works on m_text, which
 * holds the text and its selection between calls, while drawing and measuring use only the text
 * passed in and leave m_text alone. Editing and drawing convert wide strings to UTF-16 on the way
 * in, and text and font names are converted back on the way out. Measuring goes through one shared
 * cache that can be filled ahead of time.
 */
#include "CQKRichTextService.h"

#include <cmath>

#include "CGYQuartzDraw.h"
#include "CQKView.h"
#include "RichTextLayout.h"
#include "RichTextMeasureCache.h"
#include "RichTextRunRecords.h"
#include "RichTextModel.h"
#include "RichTextSmallPrint.h"
#include "Utf16Text.h"

QK_IMPLEMENT_RTTI(CQKRichTextService, IQKRichTextService)

namespace {

// Without a value the target stays untouched, so the caller must check the result before using it.
template <class Value, class Target>
bool ReadSelectionValue(std::optional<Value> const& value, Target& target)
{
    if (!value)
        return false;
    target = static_cast<Target>(*value);
    return true;
}

}  // namespace

CQKRichTextService::CQKRichTextService(CQKView* view, bool transparent, bool readOnly)
    : m_hostView(view), m_transparent(transparent), m_readOnly(readOnly)
{
}

IQKRichTextService* CQKRichTextService::Make(CQKView* view, bool, bool transparent, bool readOnly)
{
    // Each call allocates a new service and returns it as a raw pointer. The unnamed flag has no
    // effect.
    return new CQKRichTextService(view, transparent, readOnly);
}

void CQKRichTextService::RegisterFactory()
{
    IQKRichTextService::SetFactory(&Make);
}

void CQKRichTextService::ShowEditor(TQKRect<double> const&, IQKView* view)
{
    // Null or another kind of view keeps the present host. The overload taking a first character
    // relies on this when it passes null.
    if (auto* host = dynamic_cast<CQKView*>(view); host != nullptr)
        m_hostView = host;
}

void CQKRichTextService::ShowEditor(TQKRect<double>& rect, unsigned firstChar)
{
    ShowEditor(static_cast<TQKRect<double> const&>(rect), static_cast<IQKView*>(nullptr));
    // An edit that starts with a keystroke replaces the whole text with the
    // character itself (a character beyond U+FFFF whole); -1 only selects.
    m_text.SelectAll();
    if (IsTypedCharacter(firstChar))
        m_text.ReplaceSelection(FirstCharacterUnits(firstChar));
}

bool CQKRichTextService::IsTypedCharacter(unsigned character)
{
    // -1 and 0 (the outline's double click) start an edit with nothing
    // typed; control characters type nothing either.
    return character >= 0x20 && character != 0x7F && character != static_cast<unsigned>(-1);
}

std::u16string CQKRichTextService::FirstCharacterUnits(unsigned character)
{
    // Surrogate values are not characters by themselves, and nothing exists above U+10FFFF; both
    // become the replacement character instead of malformed UTF-16.
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return std::u16string(1, static_cast<char16_t>(platform::text::kReplacementCharacter));
    if (character < 0x10000)
        return std::u16string(1, static_cast<char16_t>(character));
    // Splits the 20 bits left into two surrogates. For U+1F600 the rest is 0xF600: the upper ten
    // bits, 0x3D, give 0xD83D and the lower ten, 0x200, give 0xDE00.
    char32_t const rest = character - 0x10000;
    return {static_cast<char16_t>(0xD800 + (rest >> 10)), static_cast<char16_t>(0xDC00 + (rest & 0x3FF))};
}

void CQKRichTextService::SetText(std::wstring const& text)
{
    m_text.SetText(platform::text::WideToUtf16(text));
}

std::wstring CQKRichTextService::GetText(bool rtf)
{
    return platform::text::Utf16ToWide(m_text.GetText(rtf));
}

void CQKRichTextService::SetSel(int start, int end)
{
    m_text.Select(start, end);
}

void CQKRichTextService::DrawText(IGYGraphics* graphics, TQKRect<double> const& rect, std::wstring const& text,
                                  TQKRect<double> const*)
{
    auto* device = dynamic_cast<CGYQuartzDraw*>(graphics);
    double const width = rect.Width();
    double const height = rect.Height();
    // Written as !(width > 0) so that NaN is rejected too, since a test for width <= 0 would let
    // it through. Infinite sizes and positions are caught separately.
    if (device == nullptr || text.empty() || !(width > 0) || !(height > 0) || !std::isfinite(width) ||
        !std::isfinite(height) || !std::isfinite(rect.left) || !std::isfinite(rect.top))
        return;
    platform::text::AttributedText const rich =
        RichTextModel::Read(platform::text::WideToUtf16(text));
    // A string that is not empty can still yield no characters once it has been read as rich text.
    if (rich.Length() == 0)
        return;
    // Text too small to make out is drawn as a bar, and the return skips the layout work.
    if (RichTextSmallPrint::IsBelowAPixel(*device, rich)) {
        RichTextSmallPrint::DrawBar(*device, rich, rect);
        return;
    }
    RichTextLayout(rich, width).Draw(*device, rect.left, rect.top, height);
}

int CQKRichTextService::GetTextDim(TQKSize<double>& size, std::wstring const& text, double maxWidth)
{
    // The result is 1 in every case; the size itself comes back through the reference.
    size = RichTextMeasureCache::Shared().Measure(text, maxWidth);
    return 1;
}

void CQKRichTextService::MeasureAhead(std::vector<std::pair<std::wstring, double>> texts)
{
    // The list is taken by value and moved on, so a caller that gives up its own list avoids a
    // copy.
    RichTextMeasureCache::Shared().MeasureAhead(std::move(texts));
}

void CQKRichTextService::PrepareToMeasureAhead()
{
    RichTextMeasureCache::Shared().PrepareAhead();
}

bool CQKRichTextService::SetFontName(std::wstring name)
{
    return m_text.SetFontName(platform::text::WideToUtf16(name));
}

bool CQKRichTextService::GetFontName(std::wstring& name)
{
    // The name needs a conversion, so this does by hand what ReadSelectionValue does for numbers,
    // and likewise leaves name alone on false.
    std::optional<std::u16string> const found = m_text.FontName();
    if (!found)
        return false;
    name = platform::text::Utf16ToWide(*found);
    return true;
}

bool CQKRichTextService::GetFontHeight(int& twips)
{
    return ReadSelectionValue(m_text.FontHeight(), twips);
}

bool CQKRichTextService::GetFontStyle(int& bits)
{
    return ReadSelectionValue(m_text.FontStyle(), bits);
}

bool CQKRichTextService::GetFontColor(QKULong& colour)
{
    return ReadSelectionValue(m_text.FontColor(), colour);
}

bool CQKRichTextService::GetFontBackColor(QKULong& colour)
{
    return ReadSelectionValue(m_text.FontBackColor(), colour);
}

void CQKRichTextService::ReplaceSelText(wchar_t const* text)
{
    // Null changes nothing, whereas an empty string is passed on as the replacement.
    if (text != nullptr)
        m_text.ReplaceSelection(platform::text::WideToUtf16(text));
}

void CQKRichTextService::GetFontAndColorInfo(FontInfoList& list)
{
    // Covers the whole text, not just the selection. The list is not cleared here, so a caller
    // reusing one must empty it first.
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::All, list);
}

void CQKRichTextService::GetFontNameInfo(FontInfoList& list)
{
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Font, list);
}

void CQKRichTextService::GetFontSizeInfo(FontInfoList& list)
{
    // Size, bold and italic ask for the same Font attribute as the name. These four calls
    // therefore make the same request, and the caller picks the detail it wants from the records.
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Font, list);
}

void CQKRichTextService::GetFontBoldInfo(FontInfoList& list)
{
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Font, list);
}

void CQKRichTextService::GetFontItalicInfo(FontInfoList& list)
{
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Font, list);
}

void CQKRichTextService::GetFontUnderlineInfo(FontInfoList& list)
{
    // Unlike bold and italic, underline has an attribute of its own, as do strikethrough and the
    // two colours below.
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Underline, list);
}

void CQKRichTextService::GetFontStrikeoutInfo(FontInfoList& list)
{
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Strikethrough, list);
}

void CQKRichTextService::GetFontColorInfo(FontInfoList& list)
{
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::Color, list);
}

void CQKRichTextService::GetFontBackColorInfo(FontInfoList& list)
{
    RichTextRunRecords::Append(m_text.Text(), RichTextRunRecords::Attribute::BackColor, list);
}
