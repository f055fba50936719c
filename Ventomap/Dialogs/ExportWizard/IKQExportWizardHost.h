#pragma once
// What the export wizard needs of the document window it serves: the
// document's facts, the preparations of the option data, the exports
// themselves and the opening of their files. The window binds it to the
// document object and the page view controller; tests bind a fake.

#include <string>

class IKQExportWizardHost {
public:
    virtual ~IKQExportWizardHost() = default;

    // The document file's path; empty for a map never saved.
    virtual std::wstring DocumentPath() const = 0;
    // The name shown for the document, with its extension when it has one.
    virtual std::wstring DocumentDisplayName() const = 0;
    virtual int PageCount() const = 0;
    // The page view controller fills dialog 4's data (drawing size, pages,
    // selection).
    virtual void PrepareExportGraphicFileData() = 0;
    // The document readies dialog 14's data for the RTF outline.
    virtual void PrepareRTFOutline() = 0;
    // The document's own properties (dialog 32): author and e-mail.
    virtual std::wstring Author() const = 0;
    virtual std::wstring Email() const = 0;
    virtual void SetAuthorAndEmail(std::wstring const& author, std::wstring const& email) = 0;

    // 0 when written.
    virtual int SaveInFormat(std::wstring const& path, int formatCode) = 0;
    // The pictures dialog 4's data describe; 0 when written, kExportStopped
    // when the user's Cancel stopped them (nothing left, nothing to tell),
    // anything else when they failed.
    static constexpr int kExportStopped = 2;
    virtual int ExportGraphicFile() = 0;
    virtual void ExportToCalendar() = 0;
    // The map pictures for the iPod by dialog 21's data; road 0 the
    // picture library, 1 the folder (chosen, possibly empty).
    virtual void ExportMap2iPod(int road, std::wstring const& folder) = 0;
    // Dialog 22's outline export.
    virtual int Export2iPod() = 0;

    // Whether this program is the file's default application.
    virtual bool OpensWithThisProgram(std::wstring const& path) = 0;
    virtual bool OpenFile(std::wstring const& path) = 0;
    // "The file could not be saved!"
    virtual void TellSaveFailed() = 0;
    // The name the save panel confirmed was completed with the kind's
    // extension, and a file of the completed name exists: true replaces
    // it. The panel asked only about the name as typed.
    virtual bool AskReplace(std::wstring const& /*path*/) { return true; }
};
