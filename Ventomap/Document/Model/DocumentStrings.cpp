/*
 * Keeps the texts in one table whose rows follow the enum, and wraps it in a single shared
 * CKQNamedStrings object. RegisterDocumentStrings and DocumentString both reach that object
 * through Texts, so what is registered is what is later read.
 */
#include "DocumentStrings.h"

#include "CKQNamedStrings.h"

namespace document_strings {

// In the order of EDocumentString.
constexpr std::array<SKQNamedString, static_cast<int>(EDocumentString::Count)> kStrings = {{
    {"KQ_MAIN_IDEA_DEFAULT_TEXT", L"Main Idea"},
    {"KQ_FLOATING_TOPIC_DEFAULT_TEXT", L"Floating Topic"},
    {"KQ_CALLOUT_DEFAULT_TEXT", L"Callout"},
    {"KQ_MAIN_TOPIC_DEFAULT_TEXT", L"Main Topic"},
    {"KQ_SUBTOPIC_DEFAULT_TEXT", L"Subtopic"},
    {"KQ_PROCESSING_LOAD", L"Loading..."},
    {"IDS_CANT_SAVE_MSG", L"The file could not be saved!"},
    {"IDS_MAP_WAS_RESTORED", L"Your map was corrupted and then restored automatically.\nSome data loss is possible."},
    {"KQ_SAVE_FILE_IS_READ_ONLY",
     L"The file is read-only, so it was not replaced. Save the map under another name, or allow changes to the file "
     L"first."},
    {"KQ_TASK_START", L"Start"},
    {"KQ_TASK_FINISH", L"Finish"},
    {"KQ_TASK_DURATION", L"Duration"},
    {"KQ_TASK_COMPLETE", L"Complete"},
    {"KQ_TASK_INFO_MINUTE", L"minute(s)"},
    {"KQ_TASK_INFO_HOUR", L"hour(s)"},
    {"KQ_TASK_INFO_DAY", L"day(s)"},
    {"KQ_TASK_INFO_WEEK", L"week(s)"},
    {"KQ_TASK_INFO_MONTH", L"month(s)"},
    {"KQ_PROCESSING_EXPORT", L"Exporting..."},
    {"KQ_PROCESSING_SAVE", L"Saving..."},
}};

// The object is made on the first call, so it exists whichever function is called first.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace document_strings

void RegisterDocumentStrings(IQKStringManager& strings)
{
    document_strings::Texts().Register(strings);
}

// The enum value is the row number: Subtopic is 4 and picks the fifth row. A new text therefore
// goes to the same place in both lists, before Count.
const wchar_t* DocumentString(EDocumentString text)
{
    return document_strings::Texts().Text(static_cast<std::size_t>(text));
}
