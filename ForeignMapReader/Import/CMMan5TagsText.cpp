// The schema's texts, font runs and topic layout.

#include <array>

#include "CMM5NewParamCell.h"
#include "CMMan5Tags.h"
#include "MM5Values.h"

namespace {

// One row of a lookup table: a value's name as it stands after Cut, and the number the topic
// record stores for it.
struct NamedNumber {
    std::string_view name;
    int number;
};

constexpr std::array<NamedNumber, 3> kTextAlignments = {{{"Left", 0}, {"Center", 4}, {"Right", 1}}};
constexpr std::array<NamedNumber, 4> kImagePositions = {
    {{"TextRightImageLeft", 0}, {"TextLeftImageRight", 1}, {"TextBottomImageTop", 2}, {"TextTopImageBottom", 3}}};
// The numbers are not positions in the table: Center is 4 in all three alignment tables, while Top
// is 2 and Bottom is 3.
constexpr std::array<NamedNumber, 3> kVerticalAlignments = {{{"Top", 2}, {"Center", 4}, {"Bottom", 3}}};
constexpr std::array<NamedNumber, 3> kHorizontalAlignments = {{{"Left", 0}, {"Center", 4}, {"Right", 1}}};

// The number of the value's name (cut after its prefix); the field keeps
// its value for a name the table does not hold.
template <std::size_t N>
bool SetNamed(std::array<NamedNumber, N> const& table, std::string const& value, int& field)
{
    std::string_view const name = mm5::Cut(value);
    for (NamedNumber const& entry : table)
        if (entry.name == name) {
            field = entry.number;
            return true;
        }
    // The result tells a caller whether the field was written; OnByeapDefaultText relies on it.
    return false;
}

struct FontFlag {
    std::string_view attribute;
    bool VORE_FONT::*flag;
};

// Pointers to members let one loop in ExtractFontParams set whichever flag an attribute names.
constexpr std::array<FontFlag, 4> kFontFlags = {{
    {"Bold", &VORE_FONT::m_bBold},
    {"Italic", &VORE_FONT::m_bItalic},
    {"Underline", &VORE_FONT::m_bUnderline},
    {"Strikethrough", &VORE_FONT::m_bStrikethrough},
}};

}  // namespace

// From 0 with To -1 marks a run over the whole text; FixLengths writes the same pair for a run as
// long as its text.
void CMMan5Tags::SetDefFontParams(VORE_FONT& font)
{
    font.m_nFrom = 0;
    font.m_nTo = -1;
}

// Attributes come as one flat list, names at even and values at odd places. Only those present are
// written, so the font passed in supplies the rest: a run of size 12 given just a Color stays at
// size 12. The handlers below depend on this to lay an element over an inherited font.
void CMMan5Tags::ExtractFontParams(CMM5Attributes const& attributes, VORE_FONT& font)
{
    // A last name without a value is left out, and for an empty list 0 + 1 < 0 is false at once.
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        std::string const& attribute = attributes.Get(n);
        std::string const& value = attributes.Get(n + 1);
        if (attribute == "Color")
            font.m_nColor = mm5::Colour(value);
        else if (attribute == "Size")
            font.m_dSize = mm5::Real(value);
        else if (attribute == "Name")
            font.m_sName = value;
        else if (attribute == "From")
            font.m_nFrom = mm5::Whole(value);
        else if (attribute == "To")
            font.m_nTo = mm5::Whole(value);
        else
            for (FontFlag const& flag : kFontFlags)
                if (attribute == flag.attribute)
                    font.*flag.flag = value == "true";
    }
}

void CMMan5Tags::ExtractAlignments(CMM5Attributes const& attributes, VORE_TOPIC& topic)
{
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        std::string const& attribute = attributes.Get(n);
        std::string const& value = attributes.Get(n + 1);
        if (attribute == "TopicTextAndImagePosition")
            SetNamed(kImagePositions, value, topic.m_nTextImagePosition);
        else if (attribute == "TopicLayoutVerticalAlignment")
            SetNamed(kVerticalAlignments, value, topic.m_nVertAlign);
        else if (attribute == "TopicLayoutHorizontalAlignment")
            SetNamed(kHorizontalAlignments, value, topic.m_nHorzAlign);
    }
}

// Absent attributes leave the topic's values alone, so what it took from its default's style still
// holds.
void CMMan5Tags::ExtractLayout(CMM5Attributes const& attributes, VORE_TOPIC& topic)
{
    ExtractAlignments(attributes, topic);
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        if (attributes.Get(n) == "Width")
            topic.m_dWidth = mm5::Real(attributes.Get(n + 1));
        else if (attributes.Get(n) == "Padding")
            topic.m_dPadding = mm5::Real(attributes.Get(n + 1));
    }
}

// There is no pass check here: the text goes to whichever topic is current when the element ends.
void CMMan5Tags::OnByeapText(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "PlainText")
            topic->m_sText = value;
        else if (attribute == "TextAlignment")
            SetNamed(kTextAlignments, value, topic->m_nTextAlign);
    });
}

void CMMan5Tags::OnByeapDefaultText(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsFirstPass())
        return;
    // The values are gathered first because several level defaults may take them. Without a
    // PlainText attribute the text stays empty, and the empty text is what the targets get.
    std::string text;
    int alignment = -1;
    bool aligned = false;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        // SetNamed stands before the || so that it is called for each TextAlignment; an unknown
        // name then does not undo an earlier match.
        if (attribute == "PlainText")
            text = value;
        else if (attribute == "TextAlignment")
            aligned = SetNamed(kTextAlignments, value, alignment) || aligned;
    });
    auto const apply = [&](VORE_TOPIC* topic) {
        if (topic == nullptr)
            return;
        // Texts stay as the parser gave them (UTF-8), as every text does.
        topic->m_sText = text;
        if (aligned)
            topic->m_nTextAlign = alignment;
    };
    DefaultTarget const target = CurrentDefaultTarget();
    if (target.kind != DefaultTarget::eLevel) {
        apply(target.topic);
        return;
    }
    // MakeLevelDefaults has already copied this level's style to the deeper ones, so a change must
    // reach them too: a group for level 1 writes level 1, level 2 and on to the last.
    for (int level = target.level; level < kLevelCount; ++level)
        apply(LevelDefault(level));
}

void CMMan5Tags::OnapFont(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr)
        return;
    CMM5Attributes const& attributes = cell->GetAttributes();
    // The second pass fills real topics, the first pass the defaults they are copied from.
    if (IsSecondPass()) {
        // A topic's first font refines the run its level gave it.
        VORE_TOPIC* topic = Current();
        if (topic == nullptr)
            return;
        // A topic that inherited no run gets a whole-text one, because back() below needs at least
        // one element.
        if (topic->m_arFonts.empty()) {
            topic->m_arFonts.emplace_back();
            SetDefFontParams(topic->m_arFonts.back());
        }
        ExtractFontParams(attributes, topic->m_arFonts.back());
        return;
    }
    VORE_FONT run;
    SetDefFontParams(run);
    ExtractFontParams(attributes, run);
    DefaultTarget const target = CurrentDefaultTarget();
    switch (target.kind) {
    case DefaultTarget::eFloating:
    case DefaultTarget::eCallout:
        if (target.topic == nullptr)
            return;
        if (VORE_TOPIC const* main = LevelDefault(0); main != nullptr && !main->m_arFonts.empty()) {
            // The assignment wipes what the run had taken from the element, so the attributes are
            // laid over it a second time. With a level 0 font of size 10 and an element giving
            // only Bold, the result is bold at size 10.
            run = main->m_arFonts.back();
            ExtractFontParams(attributes, run);
        }
        target.topic->m_arFonts.push_back(run);
        return;
    case DefaultTarget::eRoot:
        if (target.topic == nullptr)
            return;
        target.topic->m_arFonts.push_back(run);
        // Kept for OnapFontRange, which starts the ranges of a topic at level -1 from it.
        m_baseFont = run;
        return;
    case DefaultTarget::eLevel:
        // Readers of a level's font take back(), so the run added last is the one that counts.
        for (int level = target.level; level < kLevelCount; ++level)
            if (VORE_TOPIC* topic = LevelDefault(level))
                topic->m_arFonts.push_back(run);
        return;
    case DefaultTarget::eNone:
        return;
    }
}

void CMMan5Tags::OnapFontRange(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr || !IsSecondPass())
        return;
    // A range starts from the font of the topic's level, not from the
    // topic's own runs.
    VORE_FONT run;
    // This plain run stays the starting point when the topic's level has no font.
    SetDefFontParams(run);
    if (topic->m_nLevel == -1) {
        run = m_baseFont;
    } else if (VORE_TOPIC const* level = LevelDefault(topic->m_nLevel); level != nullptr && !level->m_arFonts.empty()) {
        run = level->m_arFonts.back();
    }
    // The element's From and To replace the inherited ones. Both ends count, so From 3 with To 7
    // covers 5 units.
    ExtractFontParams(cell->GetAttributes(), run);
    topic->m_arFonts.push_back(run);
}

void CMMan5Tags::OnByeapTopicLayout(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell != nullptr && topic != nullptr)
        ExtractLayout(cell->GetAttributes(), *topic);
}

void CMMan5Tags::OnByeapDefaultTopicLayout(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsFirstPass())
        return;
    DefaultTarget const target = CurrentDefaultTarget();
    // Inside a level group the layout goes to that group's own level default, not to the deeper
    // ones.
    VORE_TOPIC* topic = target.kind == DefaultTarget::eLevel ? target.topic : Root();
    if (topic != nullptr)
        ExtractLayout(cell->GetAttributes(), *topic);
}

void CMMan5Tags::OnByeapOffset(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "CX")
            topic->m_dOffsetX = mm5::Real(value);
        else if (attribute == "CY")
            topic->m_dOffsetY = mm5::Real(value);
    });
}
