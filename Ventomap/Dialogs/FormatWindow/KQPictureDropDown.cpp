/*
 * Pairs a GTK drop-down with a string model and a vector of textures, matched by position. The
 * model decides how many rows there are, so SetItems keeps both the same length, and the factory's
 * bind handler fetches picture and text for the row it is given. Selected and Select translate
 * between int indices and GTK positions. While either setter runs, m_bSetting holds back the
 * changed signal. TextureOf turns a drawn bitmap into a texture for such a row.
 */
#include "KQPictureDropDown.h"

#include <gdkmm/memorytexture.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/listitem.h>
#include <gtkmm/picture.h>
#include <gtkmm/signallistitemfactory.h>

#include "GYBMContext.h"

namespace picture_drop_down {

Glib::RefPtr<Gtk::SignalListItemFactory> MakeFactory(
    std::shared_ptr<std::vector<Glib::RefPtr<Gdk::Texture>>> const& pictures, Glib::RefPtr<Gtk::StringList> const& model)
{
    auto factory = Gtk::SignalListItemFactory::create();
    // The bind handler finds the widgets by their place in the row, so the picture must stay first
    // and the label directly after it.
    factory->signal_setup().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* picture = Gtk::make_managed<Gtk::Picture>();
        picture->set_can_shrink(false);
        row->append(*picture);
        row->append(*Gtk::make_managed<Gtk::Label>());
        item->set_child(*row);
    });
    // The weak pointer leaves ownership of the textures with the drop-down object; once that is
    // gone, binding skips the picture.
    std::weak_ptr<std::vector<Glib::RefPtr<Gdk::Texture>>> weak = pictures;
    factory->signal_bind().connect([weak, model](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* row = dynamic_cast<Gtk::Box*>(item->get_child());
        if (row == nullptr)
            return;
        auto* picture = dynamic_cast<Gtk::Picture*>(row->get_first_child());
        auto* label = picture != nullptr ? dynamic_cast<Gtk::Label*>(picture->get_next_sibling()) : nullptr;
        guint const position = item->get_position();
        auto pictures = weak.lock();
        if (picture != nullptr && pictures && position < pictures->size())
            picture->set_paintable((*pictures)[position]);
        if (label != nullptr)
            label->set_text(position < model->get_n_items() ? model->get_string(position) : Glib::ustring());
    });
    return factory;
}

}  // namespace picture_drop_down

KQPictureDropDown::KQPictureDropDown()
    : m_model(Gtk::StringList::create({})),
      m_pictures(std::make_shared<std::vector<Glib::RefPtr<Gdk::Texture>>>())
{
    m_dropDown.set_model(m_model);
    m_dropDown.set_factory(picture_drop_down::MakeFactory(m_pictures, m_model));
    // The handler captures this, so the object must stay at the address where it was constructed.
    m_dropDown.property_selected().signal_changed().connect([this] {
        if (!m_bSetting)
            m_changed.emit(Selected());
    });
}

void KQPictureDropDown::SetItems(std::vector<Glib::RefPtr<Gdk::Texture>> pictures, std::vector<Glib::ustring> texts)
{
    // Read before the splice, which removes every old row and with it the selection.
    int const selected = Selected();
    m_bSetting = true;
    *m_pictures = std::move(pictures);
    // Three pictures with one text give two empty labels; surplus texts are dropped.
    texts.resize(m_pictures->size());
    std::vector<Glib::ustring> const strings(texts.begin(), texts.end());
    m_model->splice(0, m_model->get_n_items(), strings);
    if (selected >= 0 && selected < static_cast<int>(m_pictures->size()))
        m_dropDown.set_selected(static_cast<guint>(selected));
    m_bSetting = false;
}

int KQPictureDropDown::Selected() const
{
    guint const selected = m_dropDown.get_selected();
    return selected == GTK_INVALID_LIST_POSITION ? -1 : static_cast<int>(selected);
}

void KQPictureDropDown::Select(int index)
{
    m_bSetting = true;
    // With three items, both 3 and -1 clear the selection.
    m_dropDown.set_selected(index >= 0 && index < static_cast<int>(m_model->get_n_items()) ? static_cast<guint>(index)
                                                                                          : GTK_INVALID_LIST_POSITION);
    m_bSetting = false;
}

Glib::RefPtr<Gdk::Texture> KQPictureDropDown::TextureOf(GYBMContext const* bitmap)
{
    if (bitmap == nullptr || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)
        return {};
    // Widened before multiplying, so the product is not computed in int.
    gsize const size = static_cast<gsize>(bitmap->GetBytesPerRow()) * static_cast<gsize>(bitmap->GetHeight());
    // Glib::Bytes copies the pixels, so the texture outlives the bitmap.
    auto bytes = Glib::Bytes::create(bitmap->GetImagePixels(), size);
    // Our bitmaps are premultiplied BGRA in memory, top row first: the
    // toolkit's default memory format.
    return Gdk::MemoryTexture::create(bitmap->GetWidth(), bitmap->GetHeight(), Gdk::MemoryTexture::DEFAULT_FORMAT,
                                      bytes, static_cast<gsize>(bitmap->GetBytesPerRow()));
}
