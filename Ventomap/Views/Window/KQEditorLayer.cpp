/*
 * Keeps at most one in-place editor as an overlay above the host view and answers the overlay's
 * position signal with the rectangle from Place. The editor is held by plain pointer, so Forget
 * must come before its deletion.
 */
#include "KQEditorLayer.h"

KQEditorLayer::KQEditorLayer(KQHostView& host) : m_host(host)
{
    set_child(host);
    // False connects ahead of the overlay's default handler, which would place the editor by its
    // alignment.
    signal_get_child_position().connect(sigc::mem_fun(*this, &KQEditorLayer::OnChildPosition), false);
    host.SetEditorLayer(this);
}

KQEditorLayer::~KQEditorLayer()
{
    m_host.SetEditorLayer(nullptr);
    if (m_editor != nullptr)
        remove_overlay(*m_editor);
}

void KQEditorLayer::Place(Gtk::Widget& editor, Gdk::Rectangle const& where)
{
    if (m_editor != &editor) {
        if (m_editor != nullptr)
            remove_overlay(*m_editor);
        m_editor = &editor;
        add_overlay(editor);
    }
    m_where = where;
    editor.set_visible(true);
    // A new rectangle for an editor already shown takes effect only at the next allocation.
    queue_allocate();
}

void KQEditorLayer::Remove(Gtk::Widget& editor)
{
    if (m_editor == &editor)
        editor.set_visible(false);
}

void KQEditorLayer::Forget(Gtk::Widget& editor)
{
    if (m_editor != &editor)
        return;
    remove_overlay(editor);
    m_editor = nullptr;
}

bool KQEditorLayer::OnChildPosition(Gtk::Widget* child, Gdk::Rectangle& allocation) const
{
    if (child == nullptr || child != m_editor)
        return false;
    allocation = m_where;
    return true;
}
