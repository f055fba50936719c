#pragma once
// Measures a batch of rich texts on a few helper threads and the calling
// thread at once: laying texts out is nearly all of what measuring costs,
// and a document that opens has thousands to lay out before it shows.
//
// Each helper lays out with fonts of its own (RichTextFonts), kept from
// one batch to the next so that only the first batch pays for making them
// (or Prepare, ahead of it); the calling thread, the main one, uses the
// shared fonts. A batch's
// helpers start with it and are joined when it finishes (or when the pool
// goes), so nothing runs between batches and nothing is left to stop at
// exit. Between Start and Finish the calling thread may do anything but use
// the pool or the batch's texts.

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

    // No helpers: Finish lays everything out on the calling thread.
    explicit RichTextMeasurePool(unsigned helpers);
    ~RichTextMeasurePool();
    RichTextMeasurePool(RichTextMeasurePool const&) = delete;
    RichTextMeasurePool& operator=(RichTextMeasurePool const&) = delete;

    // One less than the cores the process may run on, at most five: the
    // main thread is one of those measuring. Past the texts the cache keeps
    // ahead of a large page, three helpers fell behind the main thread
    // sizing the topics, which then measured the rest of each run itself.
    static unsigned DefaultHelpers();
    unsigned Helpers() const { return static_cast<unsigned>(m_helperFonts.size()); }

    // The helpers start on the texts (which must stay as they are until
    // Finish); a batch still running is finished first and its sizes lost.
    void Start(std::vector<Text> texts);
    bool Running() const { return m_batch != nullptr; }
    // Makes the fonts of every helper, and the shared ones, on threads of
    // their own, as a batch without texts: the first batch then starts
    // measuring at once. Nothing while a batch runs.
    void Prepare();
    // The calling thread lays out what is left, the helpers are joined,
    // and the size of each text at its width comes back in order, as
    // RichTextLayout gives it on the main thread. Nothing without a batch.
    std::vector<TQKSize<double>> Finish();
    // Start and Finish.
    std::vector<TQKSize<double>> Measure(std::vector<Text> texts);

    // One text with the given fonts.
    static TQKSize<double> MeasureOne(std::wstring const& text, double width, RichTextFonts& fonts);

private:
    class Batch;

    // Made on the helper's thread at its first batch, or at Prepare.
    std::vector<std::unique_ptr<RichTextFonts>> m_helperFonts;
    // Last: goes, joining its helpers, while their fonts are still there.
    std::unique_ptr<Batch> m_batch;
};
