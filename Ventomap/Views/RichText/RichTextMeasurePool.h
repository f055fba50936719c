#pragma once
// Measures a batch of rich texts on the calling thread and a few helper
// threads at once: laying texts out is nearly all of what measuring costs,
// and a document that opens has thousands to lay out before it shows.
//
// Each helper lays out with fonts of its own (RichTextFonts), kept from
// one batch to the next so that only the first batch pays for making them;
// the calling thread, the main one, uses the shared fonts. The helpers'
// threads last one batch and are joined before Measure returns, so nothing
// runs between batches and nothing is left to stop at exit.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "TQKSize.h"

class RichTextFonts;

class RichTextMeasurePool {
public:
    struct Text {
        std::wstring const* text;
        double width;
    };

    // No helpers: Measure lays everything out on the calling thread.
    explicit RichTextMeasurePool(unsigned helpers);
    ~RichTextMeasurePool();
    RichTextMeasurePool(RichTextMeasurePool const&) = delete;
    RichTextMeasurePool& operator=(RichTextMeasurePool const&) = delete;

    // One less than the machine's hardware threads, at most three: the
    // main thread is one of those measuring.
    static unsigned DefaultHelpers();
    unsigned Helpers() const { return static_cast<unsigned>(m_helperFonts.size()); }

    // The size of each text (RTF or plain) at its width, in order, as
    // RichTextLayout gives it on the main thread.
    std::vector<TQKSize<double>> Measure(std::vector<Text> const& texts);

    // One text with the given fonts.
    static TQKSize<double> MeasureOne(std::wstring const& text, double width, RichTextFonts& fonts);

private:
    // Made on the helper's thread at its first batch.
    std::vector<std::unique_ptr<RichTextFonts>> m_helperFonts;
};
