#pragma once
// The layer over a host view in which an in-place editor floats: the host
// view is its child and the editor an overlay placed at a rectangle of
// the host view's coordinates. The host view knows its layer, so a
// rich-text service that edits over a framework view finds where to show.

#include <gtkmm/overlay.h>

#include "KQHostView.h"

class KQEditorLayer : public Gtk::Overlay {
public:
    explicit KQEditorLayer(KQHostView& host);
    ~KQEditorLayer() override;

    KQHostView& Host() { return m_host; }
    // Shows the editor at the rectangle (pixels of the host view); the
    // first call adds it to the layer.
    void Place(Gtk::Widget& editor, Gdk::Rectangle const& where);
    // The editor stays in the layer, hidden.
    void Remove(Gtk::Widget& editor);
    // The editor goes out of the layer (its owner is about to delete it).
    void Forget(Gtk::Widget& editor);

private:
    bool OnChildPosition(Gtk::Widget* child, Gdk::Rectangle& allocation) const;

    KQHostView& m_host;
    Gtk::Widget* m_editor = nullptr;
    Gdk::Rectangle m_where;
};
