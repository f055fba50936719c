#include "KQPrintPlan.h"

#include "EKQPrintMode.h"

EKQPrintStep KQPrintPlan::Decide(int printType, bool documentHasNotes)
{
    switch (printType) {
    case eKQPrintOutlines:
    case eKQPrintMaps:
        return EKQPrintStep::Print;
    case eKQPrintTextNotes:
        return documentHasNotes ? EKQPrintStep::Print : EKQPrintStep::NotesNotFound;
    default:
        return EKQPrintStep::Nothing;
    }
}

std::wstring KQPrintPlan::JobName(std::wstring const& documentName)
{
    std::size_t const dot = documentName.rfind(L'.');
    std::size_t const slash = documentName.find_last_of(L"/");
    if (dot == std::wstring::npos || dot == 0 || (slash != std::wstring::npos && dot < slash + 2))
        return documentName;
    return documentName.substr(0, dot);
}
