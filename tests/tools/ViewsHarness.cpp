// A window of framework pieces for the window tests: two rich-text editors
// that copy and paste through the clipboard controller, and a host view
// whose framework view has a tool-tip rectangle. It reports what happens
// on standard output, one line each, so the tests wait for lines rather
// than for time. Keys (Ctrl with): R removes all tips, U updates tip 1,
// N adds the tip again, S swaps the framework view, T and H show and hide
// a tip through the tip controller, D destroys the pop-up item "Insert".
// The pop-up items' commands say "action: NAME".

#include <gtkmm.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "CQKClipboardController.h"
#include "ClipboardFormats.h"
#include "CQKView.h"
#include "GYBMContext.h"
#include "IQKToolTipController.h"
#include "KQHostView.h"
#include "KQPopUpToolbarItem.h"
#include "KQDesktopPasteboard.h"
#include "ModalWindow.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace {

using platform::text::AttributedText;

// std::endl flushes as well as ending the line, so a test reading through a pipe gets each line as
// soon as it is said.
void Say(std::string const& line)
{
    std::cout << line << std::endl;
}

// A text view whose bold tag is the one attribute copied and pasted.
class RichEditor : public Gtk::TextView {
public:
    // The tag belongs to this editor's own buffer. Text that moves between editors therefore
    // carries only a bold flag, and Insert puts the receiving editor's tag on it.
    explicit RichEditor(std::string name) : m_name(std::move(name))
    {
        m_bold = get_buffer()->create_tag("bold");
        m_bold->property_weight() = Pango::Weight::BOLD;
        set_size_request(300, 80);
    }

    // set_text replaces the whole content and invalidates earlier iterators, so end() is asked for
    // only afterwards. The UTF-16 text goes through wide characters to the UTF-8 that GTK takes.
    void Fill(std::u16string const& plain, std::u16string const& bold)
    {
        auto buffer = get_buffer();
        buffer->set_text(platform::text::WideToUtf8(platform::text::Utf16ToWide(plain)));
        buffer->insert_with_tag(buffer->end(), platform::text::WideToUtf8(platform::text::Utf16ToWide(bold)), m_bold);
    }

    // The selection, or everything without one.
    AttributedText Selected()
    {
        Gtk::TextIter start, end;
        // False means an empty selection. Both iterators are then set anew to span the whole
        // buffer.
        if (!get_buffer()->get_selection_bounds(start, end)) {
            start = get_buffer()->begin();
            end = get_buffer()->end();
        }
        return Range(start, end);
    }
    AttributedText All() { return Range(get_buffer()->begin(), get_buffer()->end()); }

    // Replaces the selection with the text, run by run. Run lengths count UTF-16 units, so each
    // piece is cut from the units before it is converted to UTF-8. For "Plan bold" with runs of 5
    // and 4, the pieces are units 0 to 4, plain, and 5 to 8, bold.
    void Insert(AttributedText const& text)
    {
        auto buffer = get_buffer();
        // Erasing leaves the cursor in the gap, where the pieces below then go in.
        buffer->erase_selection();
        std::u16string const& units = text.String().Units();
        std::size_t at = 0;
        for (auto const& run : text.Runs()) {
            std::string const piece =
                platform::text::WideToUtf8(platform::text::Utf16ToWide(units.substr(at, run.length)));
            // The cursor's iterator is fetched for each piece because an insertion invalidates
            // older ones. The cursor moves behind what was inserted, which keeps the pieces in
            // order.
            if (run.attributes.bold)
                buffer->insert_with_tag(buffer->get_insert()->get_iter(), piece, m_bold);
            else
                buffer->insert_at_cursor(piece);
            at += run.length;
        }
    }

    std::string const& Name() const { return m_name; }

private:
    // Cuts the stretch wherever the bold tag starts or stops, and makes one run of each piece.
    // "Plan bold" with its last word bold gives a plain run of 5 and a bold run of 4. An empty
    // stretch gives no runs and an empty string.
    AttributedText Range(Gtk::TextIter start, Gtk::TextIter const& end)
    {
        std::u16string units;
        std::vector<platform::text::AttributeRun> runs;
        for (Gtk::TextIter at = start; at < end;) {
            Gtk::TextIter next = at;
            // The search fails when no toggle is left, and it may also pass the end of the
            // stretch. Either way the piece is cut off at end, which also ends the loop.
            if (!next.forward_to_tag_toggle(m_bold) || next > end)
                next = end;
            std::u16string const piece = platform::text::WideToUtf16(
                *platform::text::Utf8ToWide(std::string(get_buffer()->get_text(at, next, false))));
            platform::text::AttributeRun run;
            // The length is taken after conversion to UTF-16, as Insert and the string's units
            // count it. A character outside the basic plane counts as 2 here, though GTK counts it
            // as one.
            run.length = piece.size();
            // No toggle lies inside a piece, so the tag at its first character holds for all of
            // it.
            run.attributes.bold = at.has_tag(m_bold);
            runs.push_back(run);
            units += piece;
            at = next;
        }
        return AttributedText(platform::text::PlatformString(units), runs, {});
    }

    std::string m_name;
    Glib::RefPtr<Gtk::TextTag> m_bold;
};

// Starts a drag of "dragged words" when the left button drags over it,
// once per press; a drag brought back onto it stops.
class DragSourceView : public CQKView {
public:
    using CQKView::CQKView;
    int OnMouseLBDragged(TQKPoint<double>, unsigned, int) override
    {
        if (m_dragging)
            return 1;
        // Set before DoStartDrag, so that a further drag event delivered while that call runs ends
        // at the check above and starts no second drag.
        m_dragging = true;
        // The count passed to DoStartDrag has to match the number of entries here.
        unsigned const formats[] = {cbdf_id_QK_UNICODE_STRING, cbdf_id_QK_IMAGE};
        TQKPoint<double> point;
        int const result = GetController()->DoStartDrag(formats, 2, point);
        // The drag took the release.
        m_dragging = false;
        Say("drag-result: " + std::to_string(result));
        return 1;
    }
    int OnMouseLBUp(TQKPoint<double>, unsigned, int) override
    {
        m_dragging = false;
        return 1;
    }
    // Where the pointer was last seen moving, said with each enter the
    // host announces, which should name the same point.
    int OnMouseMove(TQKPoint<double> point, unsigned flags, int count) override
    {
        m_lastMove = point;
        return CQKView::OnMouseMove(point, flags, count);
    }
    int OnMouseEnter(TQKPoint<double> point, unsigned, int) override
    {
        // Until the first move is seen, the second point reads "-1,-1".
        Say("enter: " + Point(point) + " last move: " + Point(m_lastMove));
        return 1;
    }
    QKLong OnDragText(std::wstring& text) override
    {
        text = L"dragged words";
        return 1;
    }
    QKLong QueryStopDragOnreturn2Src() override { return 1; }
    // A red block of 120 x 80 travels with the words, as the drag's picture.
    GYBMContext* OnDragImage() override
    {
        // The picture is made on the first call and kept for later ones. If creation fails,
        // nothing is painted, the caller gets null, and the next call tries again.
        if (!m_picture.IsValid() && m_picture.Create(120, 80, GYPF_XRGB)) {
            cairo_set_source_rgb(m_picture.GetContext(), 1.0, 0.0, 0.0);
            cairo_paint(m_picture.GetContext());
        }
        return m_picture.IsValid() ? &m_picture : nullptr;
    }

private:
    static std::string Point(TQKPoint<double> const& point)
    {
        // The casts drop the fraction, so 12.7 is printed as 12.
        return std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
    }

    bool m_dragging = false;
    TQKPoint<double> m_lastMove{-1, -1};
    // A member, because OnDragImage hands out its address and the picture has to outlive that
    // call.
    GYBMContext m_picture;
};

// Takes text dropped on it.
class DropView : public CQKView {
public:
    using CQKView::CQKView;
    void EnumAcceptedDragTypes(std::vector<unsigned>& formats, CQKView*) override
    {
        // Only text is listed, although DragSourceView offers an image format as well.
        formats.push_back(cbdf_id_QK_UNICODE_STRING);
    }
    // Enter, over and drop give the same answer for every format and point, so no part of the view
    // behaves differently. The text itself arrives in DoDropText.
    QKLong OnDragEnter(unsigned const*, unsigned, TQKPoint<double> const&, CQKView*) override { return 1; }
    QKLong OnDragOver(TQKPoint<double> const&, CQKView*) override { return 1; }
    QKLong OnDrop(unsigned const*, unsigned, TQKPoint<double> const&, CQKView*) override { return 1; }
    QKLong DoDropText(std::wstring const& text, TQKPoint<double> const&, CQKView*, bool) override
    {
        Say("drop-text: " + platform::text::WideToUtf8(text));
        return 1;
    }
};

// The tip rectangle, in the host view's coordinates.
TQKRect<double> const kTipRect(20, 20, 220, 80);

// Stacks the two editors, the host view, the pop-up toolbar and the drop view from top to bottom,
// and ties the keys to them. The window owns the framework views and the hosts are given plain
// pointers, so content has to be taken out before the views go.
class HarnessWindow : public Gtk::Window {
public:
    // The names reappear in the output, as in "first-text:", and in the names of the RTF files
    // that Paste writes.
    HarnessWindow() : m_first("first"), m_second("second")
    {
        set_title("Ventomap views harness");
        set_default_size(700, 500);
        m_box.set_orientation(Gtk::Orientation::VERTICAL);
        m_box.append(m_first);
        m_box.append(m_second);
        m_host.set_size_request(400, 150);
        m_host.set_halign(Gtk::Align::START);
        m_box.append(m_host);
        m_host.AddContent(m_views[0].get());
        m_host.AddToolTip(kTipRect, L"First tip");
        m_box.append(m_toolbar);
        m_target.set_size_request(400, 100);
        m_target.set_halign(Gtk::Align::START);
        m_target.AddContent(&m_dropView);
        m_box.append(m_target);
        MakePopUpItems();
        set_child(m_box);
        // Only the first editor gets text, with a plain and a bold part; the second starts empty.
        m_first.Fill(u"Plan ", u"bold");

        auto keys = Gtk::ShortcutController::create();
        // In the capture phase the window sees the keys before the focused text view does.
        // Otherwise the text view's own Ctrl+C and Ctrl+V would act, and the clipboard controller
        // would be passed by.
        keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
        AddShortcut(keys, "<Control>c", [this] { Copy(); });
        AddShortcut(keys, "<Control>v", [this] { Paste(); });
        AddShortcut(keys, "<Control>r", [this] { Tip("removed", [this] { m_host.RemoveAllToolTips(); }); });
        AddShortcut(keys, "<Control>u", [this] { Tip("updated", [this] { m_host.UpdateToolTip(1, kTipRect, L"First tip"); }); });
        AddShortcut(keys, "<Control>n", [this] { Tip("added", [this] { m_host.AddToolTip(kTipRect, L"First tip"); }); });
        AddShortcut(keys, "<Control>s", [this] {
            Tip("swapped", [this] {
                // The shown view is removed while m_shown still names it. 1 - m_shown then turns 0
                // into 1 and 1 into 0.
                m_host.RemoveContent(m_views[m_shown].get());
                m_shown = 1 - m_shown;
                m_host.AddContent(m_views[m_shown].get());
            });
        });
        AddShortcut(keys, "<Control>t", [this] {
            // m_shown is read when the key is pressed, so after a swap the tip is asked for the
            // view now in the host.
            Tip("asked", [this] { IQKToolTipController::GetToolTipController()->SetToolTip(L"Asked tip", m_views[m_shown].get()); });
        });
        AddShortcut(keys, "<Control>d", [this] {
            // The item leaves the toolbar before it is destroyed. A second Ctrl+D finds the
            // pointer empty and says nothing.
            if (m_insert) {
                m_toolbar.remove(*m_insert);
                m_insert.reset();
                Say("popup: destroyed");
            }
        });
        AddShortcut(keys, "<Control>h", [this] {
            Tip("hidden", [this] { IQKToolTipController::GetToolTipController()->RemoveToolTip(m_views[m_shown].get()); });
        });
        // A sheet over the harness: begun, it answers at once; its end is
        // told when it closes.
        AddShortcut(keys, "<Control>e", [this] {
            m_sheet.set_title("Ventomap harness sheet");
            m_sheet.set_default_size(200, 80);
            platform::gtk::BeginSheet(m_sheet, *this, [] { Say("sheet: ended"); });
            Say("sheet: begun");
        });
        add_controller(keys);
        // Coming to the front, as a document window does.
        property_is_active().signal_changed().connect([this] {
            // The signal comes on losing the front as well as on gaining it; only gaining it
            // announces the pointer.
            if (is_active())
                m_host.AnnouncePointer();
        });

        m_pasteboard = KQDesktopPasteboard::ForDefaultDisplay();
        // The controller is built on the pasteboard, which therefore has to exist first.
        m_clipboard = std::make_unique<CQKClipboardController>(*m_pasteboard);
    }

    ~HarnessWindow() override
    {
        // Runs before the members are destroyed, while hosts and views are all alive. Only the
        // view at m_shown is in the host; the other one has nothing to be removed from.
        m_host.RemoveContent(m_views[m_shown].get());
        m_target.RemoveContent(&m_dropView);
    }

private:
    void MakePopUpItems()
    {
        auto actions = Gio::SimpleActionGroup::create();
        for (char const* name : {"first", "second", "own"})
            actions->add_action(name, [name] { Say(std::string("action: ") + name); });
        // The prefix makes "harness.first" in a menu resolve to the action "first" for every
        // widget inside this window.
        insert_action_group("harness", actions);
        std::vector<KQPopUpToolbarItem::SMenuItem> const menu{{"First", "harness.first"},
                                                             {"Second", "harness.second"}};
        m_insert = std::make_unique<KQPopUpToolbarItem>("Insert");
        m_own = std::make_unique<KQPopUpToolbarItem>("Own");
        m_own->SetOwnAction("harness.own");
        for (KQPopUpToolbarItem* item : {m_insert.get(), m_own.get()}) {
            item->SetDelay(0.5);
            item->SetMenu(menu);
            item->SetMenu({{"Ignored", "harness.own"}});
            item->set_margin_end(40);
            item->SignalMenuOpens().connect([] { Say("popup: menu open"); });
            m_toolbar.append(*item);
        }
    }

    void Tip(char const* what, std::function<void()> const& change)
    {
        // The change comes first, so a test that reads the line knows the call has already
        // returned.
        change();
        Say(std::string("tips: ") + what);
    }

    void AddShortcut(Glib::RefPtr<Gtk::ShortcutController> const& keys, char const* trigger,
                     std::function<void()> action)
    {
        keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string(trigger),
                                                 Gtk::CallbackAction::create([action](Gtk::Widget&, auto const&) {
                                                     // Returning true marks the key as handled, so it
                                                     // does not travel on to the focused editor.
                                                     action();
                                                     return true;
                                                 })));
    }

    // Null when neither editor has the keyboard. Copy and Paste then return without saying a line.
    RichEditor* Focused()
    {
        for (RichEditor* editor : {&m_first, &m_second})
            if (editor->has_focus())
                return editor;
        return nullptr;
    }

    void Copy()
    {
        RichEditor* editor = Focused();
        if (editor == nullptr)
            return;
        AttributedText const text = editor->Selected();
        std::u16string const rtf = platform::rtf::RtfWriter::Write(text);
        // If opening fails, nothing is put and the line says "no". The RTF and the plain text go
        // out in one call, so a reader can take either.
        bool const put = m_clipboard->Open(IQKClipboardController::kOpenWrite) &&
                         m_clipboard->PutRichText(platform::text::WideToUtf8(platform::text::Utf16ToWide(rtf)),
                                                  platform::text::Utf16ToWide(text.String().Units()));
        m_clipboard->Close();
        Say(std::string("copied: ") + (put ? "yes" : "no"));
    }

    // Tries the RTF first and falls back to plain text if that gives nothing. Each paste into a
    // focused editor says "read-ms" first, then either "paste: none" or the editor's whole text,
    // followed by the note that its RTF is written.
    void Paste()
    {
        RichEditor* editor = Focused();
        if (editor == nullptr)
            return;
        auto const start = std::chrono::steady_clock::now();
        std::optional<AttributedText> pasted;
        if (std::optional<std::string> const rtf = m_clipboard->GetRichText())
            if (auto units = platform::text::Utf8ToUtf16(*rtf))
                pasted = platform::rtf::RtfReader::Read(*units);
        if (!pasted)
            if (std::optional<std::wstring> const text = m_clipboard->GetText())
                pasted = AttributedText(platform::text::PlatformString(platform::text::WideToUtf16(*text)));
        // Covers fetching and parsing but not the insertion. The steady clock is immune to changes
        // of the system time, and parts of a millisecond are dropped.
        auto const took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        Say("read-ms: " + std::to_string(took.count()));
        if (!pasted) {
            Say("paste: none");
            return;
        }
        editor->Insert(*pasted);
        // The whole editor is reported, not just the pasted part, so text that was there before
        // shows up too.
        AttributedText const all = editor->All();
        Say(editor->Name() + "-text: " + platform::text::WideToUtf8(platform::text::Utf16ToWide(all.String().Units())));
        // RTF has line breaks of its own: it goes to a file in HOME.
        std::ofstream(Glib::get_home_dir() + "/" + editor->Name() + ".rtf", std::ios::binary)
            << platform::text::WideToUtf8(platform::text::Utf16ToWide(platform::rtf::RtfWriter::Write(all)));
        // The file stream above is a temporary that closes at the end of its statement, so the
        // file is complete when this line is said.
        Say(editor->Name() + "-rtf: written");
    }

    Gtk::Box m_box;
    RichEditor m_first;
    RichEditor m_second;
    // Declared before m_views, whose initializers take its address; the same holds for m_target
    // and m_dropView. Destruction runs in reverse, so views go before their hosts.
    KQHostView m_host;
    Gtk::Box m_toolbar;
    std::unique_ptr<KQPopUpToolbarItem> m_insert;
    std::unique_ptr<KQPopUpToolbarItem> m_own;
    std::unique_ptr<CQKView> m_views[2] = {std::make_unique<DragSourceView>(&m_host),
                                           std::make_unique<CQKView>(&m_host)};
    KQHostView m_target;
    DropView m_dropView{&m_target};
    // Index into m_views of the view now in m_host, 0 or 1. The swap and the destructor both rely
    // on it being right.
    int m_shown = 0;
    std::unique_ptr<KQDesktopPasteboard> m_pasteboard;
    std::unique_ptr<CQKClipboardController> m_clipboard;
    Gtk::Window m_sheet;
};

}  // namespace

int main(int argc, char** argv)
{
    // Done before the window exists, because its constructor already creates the clipboard
    // controller.
    RegisterClipboardFormats();
    // NON_UNIQUE lets each process run its own window instead of handing over to an instance
    // already running.
    auto application = Gtk::Application::create("", Gio::Application::Flags::NON_UNIQUE);
    return application->make_window_and_run<HarnessWindow>(argc, argv);
}
