#pragma once
// A rich-text service with fixed metrics, for tests of layouts that depend
// on text sizes: every character is `charWidth` wide and every line
// `lineHeight` high, whatever its font, so expected positions can be worked
// out by hand. A text is laid out one line per paragraph (line feed or
// U+2028); with a maximum width above 0 a paragraph wider than it breaks
// after as many whole characters as fit (at least one a line). An empty
// text is one empty line. A surrogate pair is one character.
//
// It keeps a text (read and written through the RTF codec) with a selection
// and remembers every text it was asked to draw; it shows no editor.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "IQKRichTextService.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

class FixedMetricRichTextService : public IQKRichTextService {
public:
    struct DrawCall {
        TQKRect<double> rect;
        std::wstring text;
    };

    FixedMetricRichTextService(double charWidth, double lineHeight) : m_charWidth(charWidth), m_lineHeight(lineHeight)
    {
    }

    // The size of a text laid out by the fixed metrics.
    TQKSize<double> Measure(std::wstring const& richText, double maxWidth) const
    {
        std::u16string const plain = platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(richText));
        double widest = 0;
        int lines = 0;
        std::size_t start = 0;
        while (true) {
            std::size_t const end = plain.find_first_of(u"\n\u2028", start);
            std::u16string_view const paragraph(plain.data() + start,
                                                (end == std::u16string::npos ? plain.size() : end) - start);
            AddParagraph(CharacterCount(paragraph), maxWidth, widest, lines);
            if (end == std::u16string::npos)
                break;
            start = end + 1;
        }
        return TQKSize<double>(widest, lines * m_lineHeight);
    }

    void ShowEditor(TQKRect<double> const&, IQKView*) override {}
    void ShowEditor(TQKRect<double>&, unsigned) override {}
    void HideEditor() override {}
    void OnBeforeHide() override {}
    void OnAfterHide() override {}
    void SetCaretByPos(int, int) override {}

    void SetText(std::wstring const& text) override
    {
        m_text = platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(text));
        m_selection = {0, 0};
    }
    std::wstring GetText(bool rtf) override
    {
        return platform::text::Utf16ToWide(rtf ? platform::rtf::RtfWriter::Write(m_text) : m_text.String().Units());
    }
    int GetTextLength() override { return static_cast<int>(m_text.Length()); }
    void SetSel(int start, int end) override
    {
        int const length = GetTextLength();
        int const from = std::clamp(start, 0, length);
        int const to = end == -1 ? length : std::clamp(from + std::abs(end - start), 0, length);
        m_selection = {from, to};
    }
    // Start and end of the selection, in UTF-16 units.
    std::pair<int, int> Selection() const { return m_selection; }

    using IQKRichTextService::DrawText;
    void DrawText(IGYGraphics*, TQKRect<double> const& rect, std::wstring const& text,
                  TQKRect<double> const*) override
    {
        drawn.push_back({rect, text});
    }
    int GetTextDim(TQKSize<double>& size, std::wstring const& text, double maxWidth) override
    {
        size = Measure(text, maxWidth);
        return 1;
    }

    void SetPrefferedWidth(double width) override { m_preferredWidth = width; }
    double GetPrefferedWidth() const override { return m_preferredWidth; }

    std::vector<DrawCall> drawn;

private:
    static std::size_t CharacterCount(std::u16string_view units)
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < units.size(); ++i, ++count) {
            if (platform::text::IsHighSurrogate(units[i]) && i + 1 < units.size() &&
                platform::text::IsLowSurrogate(units[i + 1]))
                ++i;
        }
        return count;
    }

    void AddParagraph(std::size_t characters, double maxWidth, double& widest, int& lines) const
    {
        std::size_t perLine = characters;
        if (maxWidth > 0 && m_charWidth > 0 && characters * m_charWidth > maxWidth)
            perLine = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(maxWidth / m_charWidth)));
        std::size_t const count = perLine == 0 ? 1 : (characters + perLine - 1) / perLine;
        lines += static_cast<int>(std::max<std::size_t>(count, 1));
        widest = std::max(widest, static_cast<double>(std::min(characters, perLine)) * m_charWidth);
    }

    double m_charWidth;
    double m_lineHeight;
    double m_preferredWidth = kDefaultPreferredWidth;
    platform::text::AttributedText m_text;
    std::pair<int, int> m_selection{0, 0};
};

// Installs a factory of fixed-metric services for the life of the object,
// for code that makes its own services through IQKRichTextService::Create.
class FixedMetricServiceFactory {
public:
    FixedMetricServiceFactory(double charWidth, double lineHeight)
    {
        Metrics() = {charWidth, lineHeight};
        IQKRichTextService::SetFactory(&Make);
    }
    ~FixedMetricServiceFactory() { IQKRichTextService::SetFactory(nullptr); }
    FixedMetricServiceFactory(FixedMetricServiceFactory const&) = delete;
    FixedMetricServiceFactory& operator=(FixedMetricServiceFactory const&) = delete;

private:
    static std::pair<double, double>& Metrics()
    {
        static std::pair<double, double> metrics{7.0, 14.0};
        return metrics;
    }
    static IQKRichTextService* Make(CQKView*, bool, bool, bool)
    {
        return new FixedMetricRichTextService(Metrics().first, Metrics().second);
    }
};
