#pragma once
// The text-note palette's content, bound to its controller (dialog 16): a
// text view that shows the selected topics' note through our RTF codec, as
// the map's in-place editor does, and hands what was typed back as RTF. A
// note shown and not typed into is never written, so it keeps its stored
// bytes. Without a selected topic a message stands in for the view; while
// the selected topics' notes differ, the first shows read-only under a
// message that says so.
//
// What was typed is handed over when the palette's window stops being the
// active window, and whenever the controller asks (a selection change, a
// page switch, a save, a close).

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <functional>
#include <memory>
#include <string>

#include "CQKDialog.h"

class KQTextBufferRuns;

class KQDlgTextNoteFloat : public CQKDialog {
public:
    // The text an empty note starts with in the view (a name and ": ", say);
    // written only once the user types.
    using EmptyNoteStart = std::function<std::wstring()>;

    KQDlgTextNoteFloat();
    ~KQDlgTextNoteFloat() override;

    Gtk::Widget& widget() { return m_box; }
    Gtk::TextView& getTextNoteView() { return m_view; }
    void SetEmptyNoteStart(EmptyNoteStart start) { m_emptyStart = std::move(start); }
    // Something was typed that is not handed over yet.
    bool IsTyped() const { return m_typed; }

    void Create() override {}
    void Delete() override {}
    bool Controls2DlgData() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;
    // A search's match in the note (UTF-16 units, as the buffer's runs
    // count them); a replacement is typed over it, taking the replaced
    // text's attributes, and written at once as one note.
    int SelText(int start, int end) override;
    void ReplaceSelText(wchar_t const* text) override;

private:
    void ShowMessage(std::wstring const& message);

    Gtk::Box m_box{Gtk::Orientation::VERTICAL};
    Gtk::Label m_message;
    Gtk::ScrolledWindow m_scroller;
    Gtk::TextView m_view;
    std::unique_ptr<KQTextBufferRuns> m_runs;
    EmptyNoteStart m_emptyStart;
    bool m_typed = false;
};
