// The schema's icons, pictures, notes, hyperlinks and task data.

#include <algorithm>
#include <array>

#include "CMM5NewParamCell.h"
#include "CMMan5Tags.h"
#include "CMMan5XmlSerializer.h"
#include "MM5LinkKind.h"
#include "MM5ValueTables.h"
#include "MM5Values.h"

namespace {

// Handlers here copy icons, pictures, notes, links and task data from the element's cell, fetched
// with Cell, into the topic that Current returns. Pictures come as a reference or as base64 text;
// both go through m_pictures, and the path it returns goes to SetPicture, which picks the shape or
// the topic to hold it. Task attributes are matched against a table whose rows name the
// conversion, the member to fill and the mask bit. Without a cell or a current topic, the handlers
// leave the records as they are.
enum class ETaskValue { eWhole, eLastDigit, eText, eCutText };

struct TaskField {
    std::string_view attribute;
    // Or-ed into the task's m_nMask, so 0 leaves the mask as it was.
    int mask;
    ETaskValue value;
    // A row fills one of the two member pointers and leaves the other null. It must be the one its
    // value kind writes through: number for eWhole and eLastDigit, text for eText and eCutText.
    int VORE_TASK::*number;
    std::string VORE_TASK::*text;
};

// A field's bit is set whenever its attribute is present, even empty; the
// duration's unit alone sets none.
constexpr std::array<TaskField, 8> kTaskFields = {{
    {"TaskPercentage", VORE_TASK::ePercentage, ETaskValue::eWhole, &VORE_TASK::m_nPercentage, nullptr},
    {"TaskPriority", VORE_TASK::ePriority, ETaskValue::eLastDigit, &VORE_TASK::m_nPriority, nullptr},
    {"StartDate", VORE_TASK::eStart, ETaskValue::eText, nullptr, &VORE_TASK::m_sStartDate},
    {"DeadlineDate", VORE_TASK::eDeadline, ETaskValue::eText, nullptr, &VORE_TASK::m_sDeadlineDate},
    {"DurationUnit", 0, ETaskValue::eCutText, nullptr, &VORE_TASK::m_sDurationUnit},
    {"DurationHours", VORE_TASK::eDuration, ETaskValue::eWhole, &VORE_TASK::m_nDurationHours, nullptr},
    {"Categories", VORE_TASK::eCategories, ETaskValue::eText, nullptr, &VORE_TASK::m_sCategories},
    {"Resources", VORE_TASK::eResources, ETaskValue::eText, nullptr, &VORE_TASK::m_sResources},
}};

// Converts by the row's kind, then sets its bit. DurationHours "8", for instance, stores 8 in
// m_nDurationHours and adds eDuration to the mask. Using a row whose kind and member pointer
// disagree would go through a null member pointer.
void SetTaskField(TaskField const& field, std::string const& value, VORE_TASK& task)
{
    switch (field.value) {
    case ETaskValue::eWhole: task.*field.number = mm5::Whole(value); break;
    // Only the last character counts: "x3" is 3, "x10" is 0.
    case ETaskValue::eLastDigit: task.*field.number = value.empty() ? 0 : mm5::Whole(value.substr(value.size() - 1)); break;
    case ETaskValue::eText: task.*field.text = value; break;
    case ETaskValue::eCutText: task.*field.text = std::string(mm5::Cut(value)); break;
    }
    task.m_nMask |= field.mask;
}

}  // namespace

void CMMan5Tags::OnByeapIcon(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    std::string type;
    std::string icon;
    // Both attributes are gathered before either is judged, so their order in the element does not
    // matter.
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "xsi:type")
            type = value;
        else if (attribute == "IconType")
            icon = value;
    });
    // Custom icons are not the application's to show.
    if (icon.empty() || type != "ap:StockIcon")
        return;
    std::string_view const stock = mm5::Cut(icon);
    // Empty table slots are passed over, or a name cut down to nothing would match them. A name
    // the table lacks adds no icon.
    for (int index = 0; index < _STOCKICONS_COUNT; ++index)
        if (_asStockIcons[index][0] != '\0' && stock == _asStockIcons[index])
            topic->m_arIcons.push_back(index);
}

// An empty path changes nothing, so a picture that could not be stored leaves an earlier one in
// place.
void CMMan5Tags::SetPicture(std::string path)
{
    VORE_TOPIC* topic = Current();
    if (path.empty() || topic == nullptr)
        return;
    // The shape gets the path when a shape element is open and the shape number is already
    // kImageShape. The shape's attributes must therefore have been read before the picture inside
    // it.
    bool const inShape = IsOpen(eSubTopicShape) || IsOpen(eLabelFloatingShape);
    if (inShape && topic->m_Shape.m_nShape == kImageShape)
        topic->m_Shape.m_sImagePath = std::move(path);
    else
        topic->m_sImagePath = std::move(path);
}

void CMMan5Tags::OnByecorUri(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    char const* reference = cell != nullptr ? cell->GetData() : nullptr;
    if (reference == nullptr || Current() == nullptr)
        return;
    // The store is told the archive path before it resolves the reference; without a serializer
    // that path is empty.
    m_pictures.SetArchivePath(Serializer() != nullptr ? Serializer()->GetArchivePath() : std::string());
    SetPicture(m_pictures.StoreReference(mm5::Trimmed(reference)));
}

void CMMan5Tags::OnByecorBase64(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr)
        return;
    ++m_pictureCount;
    char const* text = cell->GetData();
    if (text != nullptr && Current() != nullptr)
        SetPicture(m_pictures.StoreBase64(text));
}

// Width and height are taken separately: if one is missing, the topic keeps the value it had.
void CMMan5Tags::OnByeapImageSize(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "Width")
            topic->m_dImageWidth = mm5::Real(value);
        else if (attribute == "Height")
            topic->m_dImageHeight = mm5::Real(value);
    });
}

void CMMan5Tags::OnByeapNotesXhtmlData(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    char const* text = cell->GetData();
    // Replaces earlier notes rather than adding to them. A null text becomes an empty string, as a
    // std::string must not be assigned from null.
    topic->m_sNotes = text != nullptr ? text : "";
}

void CMMan5Tags::OnapHyperlink(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute != "Url")
            return;
        std::string url = value;
        // Double quotes go wherever they stand, not just at the ends, and before LinkKind judges
        // the address.
        url.erase(std::remove(url.begin(), url.end(), '"'), url.end());
        // An address without a kind leaves the topic's link untouched, m_bEmpty included. The kind
        // is worked out before the string is moved away.
        if (std::optional<int> const kind = mm5::LinkKind(url)) {
            topic->m_HLink.m_nKind = *kind;
            topic->m_HLink.m_sUrl = std::move(url);
            topic->m_HLink.m_bEmpty = false;
        }
    });
}

// Attributes that match no row are ignored. Since bits are only added, a second task element on
// the same topic adds to the first and overwrites just the members it names.
void CMMan5Tags::OnByeapTask(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        for (TaskField const& field : kTaskFields)
            if (attribute == field.attribute)
                SetTaskField(field, value, topic->m_Task);
    });
}
