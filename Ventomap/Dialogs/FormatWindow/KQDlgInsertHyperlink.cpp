/*
 * Carries a hyperlink between the controls of a pane and the CKQHyperLinkDlgData that its
 * controller hands out. User input arrives through GTK signals and goes through Apply, which finds
 * the data by way of the bridge and the controller; SetData brings values back the other way. The
 * widgets emit the same signals when code fills them, so m_bLoading is raised around such filling
 * and Apply then writes nothing. The link type decides which page shows, which field SetData fills
 * and which one Controls2DlgData reads.
 */
#include "KQDlgInsertHyperlink.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>

#include "CKQHyperLinkDlgController.h"
#include "CKQHyperLinkDlgData.h"
#include "CQKWindowDialog.h"
#include "KQEditableRange.h"
#include "KQFormatPaneResources.h"
#include "TaskLinkWindowStrings.h"
#include "Utf16Text.h"

namespace link_pane {

Glib::ustring Text(ETaskLinkString text)
{
    return platform::text::WideToUtf8(TaskLinkString(text));
}

std::wstring Wide(Glib::ustring const& text)
{
    // Text that does not convert from UTF-8 comes back empty, so callers see a failed conversion
    // as an empty field.
    return platform::text::Utf8ToWide(text.raw()).value_or(std::wstring());
}

Glib::ustring Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

}  // namespace link_pane

KQDlgInsertHyperlink::KQDlgInsertHyperlink(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("link.ui"))
{
    using namespace link_pane;
    // These pointers are borrowed: the builder holds the widgets, so m_builder has to live as long
    // as the pane uses them. The names must match the ids in link.ui.
    m_content = m_builder->get_widget<Gtk::Widget>("content");
    m_tabs = m_builder->get_widget<Gtk::Stack>("tabs");
    m_edLinkToURL = m_builder->get_widget<Gtk::Entry>("edLinkToURL");
    m_edLinkToTopic = m_builder->get_widget<Gtk::Entry>("edLinkToTopic");
    m_edLinkToFile = m_builder->get_widget<Gtk::Entry>("edLinkToFile");
    m_edLinkToFolder = m_builder->get_widget<Gtk::Entry>("edLinkToFolder");
    m_cmbLinkToEMail = m_builder->get_widget<Gtk::ComboBoxText>("cmbLinkToEMail");
    m_fileRelative = m_builder->get_widget<Gtk::CheckButton>("fileRelative");
    m_fileAbsolute = m_builder->get_widget<Gtk::CheckButton>("fileAbsolute");
    m_folderRelative = m_builder->get_widget<Gtk::CheckButton>("folderRelative");
    m_folderAbsolute = m_builder->get_widget<Gtk::CheckButton>("folderAbsolute");
    // The order of these strings is the item numbering that ItemOfType and TypeOfItem compute and
    // that SetData builds its page names from: no link 0, URL 1, topic 2, file 3, folder 4, e-mail
    // 5. An entry moved or inserted here needs the same change in all three.
    auto types = Gtk::StringList::create({Text(ETaskLinkString::None), Text(ETaskLinkString::URL),
                                          Text(ETaskLinkString::Topic), Text(ETaskLinkString::File),
                                          Text(ETaskLinkString::Folder), Text(ETaskLinkString::EMail)});
    m_cmbType = Gtk::make_managed<Gtk::DropDown>(types);
    m_cmbType->set_hexpand(true);
    m_cmbType->set_name("cmbType");
    m_builder->get_widget<Gtk::Box>("typeRow")->append(*m_cmbType);
    auto* typeLabel = m_builder->get_widget<Gtk::Label>("typeLabel");
    typeLabel->set_text_with_mnemonic(Text(ETaskLinkString::LinkType));
    typeLabel->set_mnemonic_widget(*m_cmbType);
    // The five buttons can share one handler because Controls2DlgData takes the target from the
    // selected type, not from the button pressed.
    for (char const* id : {"btnOpenURL", "btnOpenTopic", "btnOpenFile", "btnOpenFolder", "btnOpenEMail"}) {
        auto* button = m_builder->get_widget<Gtk::Button>(id);
        button->set_label(Text(ETaskLinkString::GoTo));
        button->set_name(id);
        button->signal_clicked().connect([this] { OnGoToHyperlink(); });
    }
    for (char const* id : {"btnChooseTopic", "btnChooseFile", "btnChooseFolder"}) {
        auto* button = m_builder->get_widget<Gtk::Button>(id);
        button->set_label(Text(ETaskLinkString::Choose));
        button->set_name(id);
    }
    m_builder->get_widget<Gtk::Button>("btnChooseTopic")->signal_clicked().connect([this] {
        if (CKQHyperLinkDlgController* controller = Controller())
            controller->ChooseTopic();
    });
    m_builder->get_widget<Gtk::Button>("btnChooseFile")->signal_clicked().connect([this] { OnChoosePath(false); });
    m_builder->get_widget<Gtk::Button>("btnChooseFolder")->signal_clicked().connect([this] { OnChoosePath(true); });
    for (Gtk::CheckButton* relative : {m_fileRelative, m_folderRelative})
        relative->set_label(Text(ETaskLinkString::Relative));
    for (Gtk::CheckButton* absolute : {m_fileAbsolute, m_folderAbsolute})
        absolute->set_label(Text(ETaskLinkString::Absolute));
    m_edLinkToURL->set_name("edLinkToURL");
    m_edLinkToTopic->set_name("edLinkToTopic");

    m_cmbType->property_selected().signal_changed().connect([this] { OnType(); });
    // Apply runs the lambda before it returns, so the local text can be captured by reference here
    // and in the handlers below.
    m_edLinkToURL->signal_changed().connect([this] {
        std::wstring const text = link_pane::Wide(m_edLinkToURL->get_text());
        Apply([&text](CKQHyperLinkDlgData& data) { data.SetURL(text, eValueStateKeep); });
    });
    m_edLinkToFile->signal_changed().connect([this] {
        std::wstring const text = link_pane::Wide(m_edLinkToFile->get_text());
        Apply([&text](CKQHyperLinkDlgData& data) { data.SetFile(text, eValueStateKeep); });
    });
    m_edLinkToFolder->signal_changed().connect([this] {
        std::wstring const text = link_pane::Wide(m_edLinkToFolder->get_text());
        Apply([&text](CKQHyperLinkDlgData& data) { data.SetFolder(text, eValueStateKeep); });
    });
    m_cmbLinkToEMail->signal_changed().connect([this] {
        std::wstring const text = link_pane::Wide(m_cmbLinkToEMail->get_active_text());
        Apply([&text](CKQHyperLinkDlgData& data) { data.SetEMail(text, eValueStateKeep); });
    });
    // A combo box built without an entry gives null here. Enter in the entry also puts the address
    // into the history, which the changed handler above does not do.
    if (Gtk::Entry* entry = m_cmbLinkToEMail->get_entry())
        entry->signal_activate().connect([this] { OnEMail(); });
    // The toggled signal comes both when a button goes on and when it goes off, so watching the
    // absolute button of each pair reports both store modes.
    m_fileAbsolute->signal_toggled().connect([this] { OnStoreMode(m_fileAbsolute->get_active()); });
    m_folderAbsolute->signal_toggled().connect([this] { OnStoreMode(m_folderAbsolute->get_active()); });

    // While the bridge is being constructed m_bridge is still null, and a SetData arriving then
    // returns early for want of a controller. The explicit call fills the controls once the
    // pointer is stored.
    m_bridge = std::make_unique<CQKWindowDialog>(*this, factory);
    m_bridge->DlgData2Controls();
}

KQDlgInsertHyperlink::~KQDlgInsertHyperlink()
{
    // The bridge was given a reference to this window, so it goes first, while the widgets still
    // exist. The reset clears the pointer before deleting, so Controller() is null for a call made
    // meanwhile.
    m_bridge.reset();
}

int KQDlgInsertHyperlink::ItemOfType(int type)
{
    // A value outside the known types selects item 0, the no-link entry, so the pop-up always gets
    // an item it has.
    return type >= kHyperLinkTypeURL && type < kHyperLinkTypeNone ? type + 1 : 0;
}

int KQDlgInsertHyperlink::TypeOfItem(int item)
{
    // Item 3, the file entry, gives 3 - 1 = 2. With nothing selected GTK reports its largest
    // unsigned position, which the callers' cast to int turns into -1, and that gives
    // kHyperLinkTypeNone just as item 0 does.
    return item >= 1 && item <= 5 ? item - 1 : kHyperLinkTypeNone;
}

CKQHyperLinkDlgController* KQDlgInsertHyperlink::Controller() const
{
    // Null when there is no bridge yet, no controller, or a controller of another type, so callers
    // have to test the result.
    return m_bridge ? dynamic_cast<CKQHyperLinkDlgController*>(m_bridge->GetController()) : nullptr;
}

CKQHyperLinkDlgData* KQDlgInsertHyperlink::Data() const
{
    CKQHyperLinkDlgController* controller = Controller();
    return controller != nullptr ? controller->GetHyperLinkData() : nullptr;
}

template <class F>
void KQDlgInsertHyperlink::Apply(F&& write)
{
    // A write is dropped silently when there is no data or the controls are being filled. A caller
    // that must know whether data exists tests Data() itself, as Controls2DlgData does.
    CKQHyperLinkDlgData* data = Data();
    if (m_bLoading || data == nullptr)
        return;
    write(*data);
}

void KQDlgInsertHyperlink::OnType()
{
    CKQHyperLinkDlgData* data = Data();
    if (m_bLoading || data == nullptr)
        return;
    auto const type = static_cast<KQHyperLinkTypeData>(TypeOfItem(static_cast<int>(m_cmbType->get_selected())));
    data->SetLinkType(type, eValueStateKeep);
    // SetData fills just the field of the current type, so without this call the new page would
    // show what its field held before instead of the stored value.
    SetData(data);
    switch (type) {
    case kHyperLinkTypeURL:
        m_edLinkToURL->grab_focus();
        break;
    case kHyperLinkTypeTopic:
        if (data->m_TopicID == -1)
            if (CKQHyperLinkDlgController* controller = Controller())
                controller->ChooseTopic();
        break;
    case kHyperLinkTypeFile:
        // The type is stored by now, so cancelling the chooser leaves a file link with an empty
        // path and the keyboard in the field, ready for typing.
        if (data->m_File.GetValue().empty())
            OnChoosePath(false);
        m_edLinkToFile->grab_focus();
        break;
    case kHyperLinkTypeFolder:
        if (data->m_Folder.GetValue().empty())
            OnChoosePath(true);
        m_edLinkToFolder->grab_focus();
        break;
    case kHyperLinkTypeEMail:
        m_cmbLinkToEMail->grab_focus();
        break;
    default:
        break;
    }
}

void KQDlgInsertHyperlink::OnChoosePath(bool folder)
{
    if (!m_chooser)
        return;
    std::optional<std::wstring> const path = m_chooser(folder);
    // Fetched after the chooser returns, so that no data pointer is held while the user is
    // choosing.
    CKQHyperLinkDlgData* data = Data();
    if (!path || data == nullptr)
        return;
    if (folder)
        data->SetFolder(*path, eValueStateKeep);
    else
        data->SetFile(*path, eValueStateKeep);
    // Shows the path in its field with m_bLoading set, so the field's changed handler does not
    // write it a second time.
    SetData(data);
}

// The address goes to the top of the history, which the list then shows.
void KQDlgInsertHyperlink::OnEMail()
{
    CKQHyperLinkDlgController* controller = Controller();
    std::wstring const text = link_pane::Wide(m_cmbLinkToEMail->get_active_text());
    // Written before the test for empty text: Enter in an emptied field clears the link's address
    // but adds nothing to the history.
    Apply([&text](CKQHyperLinkDlgData& data) { data.SetEMail(text, eValueStateKeep); });
    if (controller == nullptr || text.empty())
        return;
    controller->AddEMail(text);
    // Rebuilding the list touches the combo box and its entry; without the flag those changes
    // would be written to the link as if typed.
    m_bLoading = true;
    FillEMails();
    m_bLoading = false;
}

void KQDlgInsertHyperlink::OnStoreMode(bool absolute)
{
    if (m_bLoading)
        return;
    Apply([absolute](CKQHyperLinkDlgData& data) {
        data.SetStoreMode(absolute ? kStoreAbsolute : kStoreRelative, eValueStateKeep);
    });
}

void KQDlgInsertHyperlink::OnGoToHyperlink()
{
    // The fields are written first, so that the link followed is the one now shown.
    Controls2DlgData();
    if (CKQHyperLinkDlgController* controller = Controller())
        controller->OpenHyperLink();
}

void KQDlgInsertHyperlink::FillEMails()
{
    CKQHyperLinkDlgController* controller = Controller();
    // Read before the rows are removed and set again at the end, so a rebuilt list leaves the text
    // being edited as it was.
    Glib::ustring const text = m_cmbLinkToEMail->get_active_text();
    m_cmbLinkToEMail->remove_all();
    if (controller != nullptr)
        for (int i = 0; i < controller->GetEMailArrCount(); ++i)
            m_cmbLinkToEMail->append(link_pane::Utf8(controller->GetEMailArr(i)));
    if (Gtk::Entry* entry = m_cmbLinkToEMail->get_entry())
        entry->set_text(text);
}

bool KQDlgInsertHyperlink::Controls2DlgData()
{
    // The result tells whether there is data, not whether it was written: while m_bLoading is set,
    // Apply skips the write and the result is still true.
    CKQHyperLinkDlgData* data = Data();
    if (data == nullptr)
        return false;
    using link_pane::Wide;
    Apply([this](CKQHyperLinkDlgData& d) {
        auto const type = static_cast<KQHyperLinkTypeData>(TypeOfItem(static_cast<int>(m_cmbType->get_selected())));
        d.SetLinkType(type, eValueStateKeep);
        switch (type) {
        case kHyperLinkTypeURL:
            d.SetURL(Wide(m_edLinkToURL->get_text()), eValueStateKeep);
            break;
        case kHyperLinkTypeFile:
            d.SetStoreMode(m_fileAbsolute->get_active() ? kStoreAbsolute : kStoreRelative, eValueStateKeep);
            d.SetFile(Wide(m_edLinkToFile->get_text()), eValueStateKeep);
            break;
        case kHyperLinkTypeFolder:
            d.SetStoreMode(m_folderAbsolute->get_active() ? kStoreAbsolute : kStoreRelative, eValueStateKeep);
            d.SetFolder(Wide(m_edLinkToFolder->get_text()), eValueStateKeep);
            break;
        case kHyperLinkTypeEMail:
            d.SetEMail(Wide(m_cmbLinkToEMail->get_active_text()), eValueStateKeep);
            break;
        // A topic link gets its type written and nothing more, since its field only displays a
        // path; the topic itself is picked through the controller's ChooseTopic.
        default:
            break;
        }
    });
    return true;
}

void KQDlgInsertHyperlink::EnableControls(bool enable)
{
    m_content->set_sensitive(enable);
}

void KQDlgInsertHyperlink::SetData(CQKDlgData* plain)
{
    auto* data = dynamic_cast<CKQHyperLinkDlgData*>(plain);
    if (data == nullptr || Controller() == nullptr)
        return;
    using link_pane::Utf8;
    // The old value is put back at the end, so a caller that had already set the flag keeps its
    // protection after this returns.
    bool const loading = m_bLoading;
    m_bLoading = true;
    int const type = data->m_LinkType;
    int const item = ItemOfType(type);
    // Type 1 is item 2 and shows "page2"; no link shows "page0". The stack's children in link.ui
    // must carry these names.
    m_tabs->set_visible_child("page" + std::to_string(item));
    m_cmbType->set_selected(static_cast<guint>(item));
    bool const absolute = data->m_StoreMode == kStoreAbsolute;
    switch (type) {
    case kHyperLinkTypeURL:
        m_edLinkToURL->set_text(Utf8(data->m_URL));
        break;
    case kHyperLinkTypeTopic:
        m_edLinkToTopic->set_text(Utf8(data->m_TopicPath));
        break;
    case kHyperLinkTypeFile:
        m_edLinkToFile->set_text(Utf8(data->m_File));
        (absolute ? m_fileAbsolute : m_fileRelative)->set_active(true);
        break;
    case kHyperLinkTypeFolder:
        m_edLinkToFolder->set_text(Utf8(data->m_Folder));
        (absolute ? m_folderAbsolute : m_folderRelative)->set_active(true);
        break;
    case kHyperLinkTypeEMail:
        FillEMails();
        if (Gtk::Entry* entry = m_cmbLinkToEMail->get_entry())
            entry->set_text(Utf8(data->m_EMail));
        break;
    default:
        break;
    }
    m_bLoading = loading;
}

Gtk::Editable* KQDlgInsertHyperlink::TargetField() const
{
    switch (TypeOfItem(static_cast<int>(m_cmbType->get_selected()))) {
    case kHyperLinkTypeURL:
        return m_edLinkToURL;
    case kHyperLinkTypeFile:
        return m_edLinkToFile;
    case kHyperLinkTypeFolder:
        return m_edLinkToFolder;
    case kHyperLinkTypeEMail:
        return m_cmbLinkToEMail->get_entry();
    default:
        return nullptr;
    }
}

int KQDlgInsertHyperlink::SelText(int start, int end)
{
    Gtk::Editable* field = TargetField();
    // Gives 0 when the shown type has no target field or the range cannot be selected, else 1.
    return field != nullptr && kq_editable_range::Select(*field, start, end) ? 1 : 0;
}

// The field's own handler would write the link as the text changes; the
// whole replacement is written once instead.
void KQDlgInsertHyperlink::ReplaceSelText(wchar_t const* text)
{
    Gtk::Editable* field = TargetField();
    if (field == nullptr)
        return;
    bool const loading = m_bLoading;
    m_bLoading = true;
    kq_editable_range::Replace(*field, text != nullptr ? text : L"");
    m_bLoading = loading;
    // Must follow the restoring of the flag, or Apply would drop the write.
    Controls2DlgData();
}
