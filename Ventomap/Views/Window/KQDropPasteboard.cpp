/*
 * Lists the types a drop offers and reads one of them as bytes, turning the toolkit's asynchronous
 * read into a call that waits through ReadBounded.
 */
#include "KQDropPasteboard.h"

#include "BoundedRead.h"

std::vector<std::string> KQDropPasteboard::Types() const
{
    std::vector<std::string> types;
    if (auto const formats = m_drop->get_formats())
        for (Glib::ustring const& type : formats->get_mime_types())
            types.push_back(type);
    return types;
}

std::optional<std::string> KQDropPasteboard::Read(std::string const& type)
{
    // Both callbacks hold their own reference, which keeps the drop alive for as long as the read
    // may answer.
    Glib::RefPtr<Gdk::Drop> const drop = m_drop;
    return platform::gtk::ReadBounded([drop, type](Glib::RefPtr<Gio::Cancellable> const& cancellable,
                                                   std::function<void(Glib::RefPtr<Gio::InputStream> const&)> done) {
        drop->read_async(
            {type}, Glib::PRIORITY_DEFAULT,
            [drop, done](Glib::RefPtr<Gio::AsyncResult>& result) {
                Glib::RefPtr<Gio::InputStream> stream;
                try {
                    Glib::ustring chosen;
                    stream = drop->read_finish(result, chosen);
                } catch (Glib::Error const&) {
                }
                // Called on failure too, with a null stream, so the waiting read gets an answer.
                done(stream);
            },
            cancellable);
    });
}
