#pragma once
// Reads another program's data (the clipboard's owner, a drag's source)
// as the system's synchronous contract wants it: the main loop runs nested
// until all bytes are there, and a source that does not answer within the
// limit fails the read instead of hanging the program.

#include <giomm/cancellable.h>
#include <giomm/inputstream.h>
#include <glibmm/refptr.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Gdk {
class Clipboard;
}

namespace platform::gtk {

inline constexpr std::chrono::milliseconds kOwnerAnswerLimit{2000};

// Starts the asynchronous opening of a stream; calls back with it (null on
// failure).
using StreamOpener = std::function<void(Glib::RefPtr<Gio::Cancellable> const&,
                                        std::function<void(Glib::RefPtr<Gio::InputStream> const&)>)>;

// Every byte of the stream, or none when it failed or the limit passed.
std::optional<std::string> ReadBounded(StreamOpener const& open, std::chrono::milliseconds limit = kOwnerAnswerLimit);

// The clipboard's bytes of the type.
std::optional<std::string> ReadClipboard(Glib::RefPtr<Gdk::Clipboard> const& clipboard, std::string const& type,
                                         std::chrono::milliseconds limit = kOwnerAnswerLimit);

}  // namespace platform::gtk
