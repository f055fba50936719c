/*
 * Turns an asynchronous stream read into a call that returns the bytes. The caller's opener
 * delivers a stream, Splice copies it into memory, and both report through a shared state that the
 * nested loop watches together with a timer flag. The callbacks own their share of that state, so
 * one that arrives after the reader has returned writes to live memory. Other main loop events are
 * handled during the wait, so callers must expect re-entry.
 */
#include "BoundedRead.h"

#include <gdkmm/clipboard.h>
#include <giomm/memoryoutputstream.h>
#include <glibmm/main.h>

#include <memory>

#include "NestedLoop.h"

namespace platform::gtk {

namespace bounded_read {

// Shared with the callbacks, which may come after the reader gave up.
struct SState {
    bool finished = false;
    std::optional<std::string> bytes;
};

void Splice(std::shared_ptr<SState> const& state, Glib::RefPtr<Gio::InputStream> const& input,
            Glib::RefPtr<Gio::Cancellable> const& cancellable)
{
    // No stream means the opening failed: finishing without bytes ends the wait at once instead of
    // at the limit.
    if (!input) {
        state->finished = true;
        return;
    }
    // The plain memory stream of GIO: one made by the C++ binding is of a
    // derived type whose flush answers failure without a reason, so the
    // splice's closing ends in a failed task on a worker thread.
    auto output = Glib::wrap(G_MEMORY_OUTPUT_STREAM(g_memory_output_stream_new_resizable()));
    // The callback's copy of output keeps the stream alive until the splice ends.
    output->splice_async(
        input,
        [state, output](Glib::RefPtr<Gio::AsyncResult>& result) {
            try {
                output->splice_finish(result);
                // Stealing the bytes needs a closed stream, which CLOSE_TARGET has seen to by now.
                Glib::RefPtr<Glib::Bytes> const bytes = output->steal_as_bytes();
                gsize size = 0;
                auto const* data = static_cast<char const*>(bytes->get_data(size));
                // An empty stream may give a null pointer; the result is then an empty string,
                // which differs from no result.
                state->bytes = std::string(data != nullptr ? data : "", size);
            } catch (Glib::Error const&) {
            }
            // Set on failure too, with bytes left empty, or the reader would wait for the timer.
            state->finished = true;
        },
        cancellable, Gio::OutputStream::SpliceFlags::CLOSE_SOURCE | Gio::OutputStream::SpliceFlags::CLOSE_TARGET);
}

}  // namespace bounded_read

std::optional<std::string> ReadBounded(StreamOpener const& open, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<bounded_read::SState>();
    auto cancellable = Gio::Cancellable::create();
    auto const timedOut = std::make_shared<bool>(false);
    sigc::connection timer = Glib::signal_timeout().connect(
        [timedOut] {
            *timedOut = true;
            // False removes the timer, so the path that timed out has nothing to disconnect.
            return false;
        },
        static_cast<unsigned>(limit.count()));
    open(cancellable, [state, cancellable](Glib::RefPtr<Gio::InputStream> const& input) {
        bounded_read::Splice(state, input, cancellable);
    });
    NestedLoop::Run([&] { return state->finished || *timedOut; });
    // Finished is what counts: data that came in the same turn as the timeout is still returned.
    if (!state->finished) {
        cancellable->cancel();
        return std::nullopt;
    }
    // Stops a timer that may still be pending after an early answer.
    timer.disconnect();
    return state->bytes;
}

std::optional<std::string> ReadClipboard(Glib::RefPtr<Gdk::Clipboard> const& clipboard, std::string const& type,
                                         std::chrono::milliseconds limit)
{
    if (!clipboard)
        return std::nullopt;
    return ReadBounded(
        [clipboard, type](Glib::RefPtr<Gio::Cancellable> const& cancellable,
                          std::function<void(Glib::RefPtr<Gio::InputStream> const&)> done) {
            clipboard->read_async(
                {type}, Glib::PRIORITY_DEFAULT,
                [clipboard, done](Glib::RefPtr<Gio::AsyncResult>& result) {
                    // Stays null when read_finish throws, and done must be called even then.
                    Glib::RefPtr<Gio::InputStream> stream;
                    try {
                        Glib::ustring chosen;
                        stream = clipboard->read_finish(result, chosen);
                    } catch (Glib::Error const&) {
                    }
                    done(stream);
                },
                cancellable);
        },
        limit);
}

}  // namespace platform::gtk
