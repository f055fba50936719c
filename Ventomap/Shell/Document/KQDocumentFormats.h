#pragma once
// Opening and saving a document by format code: which of the document's
// readers and writers a file name extension or a code chooses, what the
// user is to be told, and whether the document then stands for the file.
// The choice is made here over IKQDocumentFileOperations; the window layer
// shows the message and gives the document its file.

#include <optional>
#include <string>
#include <string_view>

#include "EKQFormatCode.h"

class IKQDocumentFileOperations;

enum class EKQOpenMessage {
    None,
    // The native file comes from a later version: the user is asked
    // whether to look for an update (Yes runs the update check).
    NewerVersion,
    // A damaged native file was salvaged into a fresh document.
    MapWasRestored,
    // The MindManager import failed.
    ImportFailed,
};

struct SKQOpenOutcome {
    // Nonzero when the file was read into the document.
    int result = 0;
    // 1 when the native reader found a later version.
    int newer = 0;
    EKQOpenMessage message = EKQOpenMessage::None;
    // The document takes the file's path (it is then no longer untitled):
    // only a native document read whole. Templates, imports and salvaged
    // documents open untitled, so the next save cannot overwrite the file.
    bool takesFilePath = false;
    bool salvaged = false;
    // No reader takes the code or the extension: nothing was tried.
    bool noReader = false;

    // A document that was read starts unmodified.
    bool ClearsChangeCount() const { return result != 0; }
};

struct SKQSaveOutcome {
    // 0 when written, 1 when not.
    int result = 1;
    // The file joins the recent documents (native documents only).
    bool noteRecent = false;
    // No writer takes the code or the extension: nothing was tried.
    bool noWriter = false;
};

// The code the path's extension selects (compared without regard to
// case); none for an extension no reader takes.
std::optional<int> FormatCodeForPath(std::wstring_view path);

// Opens the file by its extension: the chosen reader's outcome, with the
// newer-version message for a native document or template that failed for
// that reason. Nothing is read for an unknown extension.
SKQOpenOutcome ReadDocumentFromFile(IKQDocumentFileOperations* document, const std::wstring& path);

// Opens the file with the reader of the code. A native document that fails
// for any reason but its version is salvaged into a fresh document object.
SKQOpenOutcome OpenDocumentOfFormat(IKQDocumentFileOperations* document, const std::wstring& path, int code);

// Writes the file with the writer of the code. A code without a writer
// (6, 7, 8, 17, unknown) writes nothing and fails.
SKQSaveOutcome SaveDocumentOfFormat(IKQDocumentFileOperations* document, const std::wstring& path, int code,
                                    const std::wstring& savePath);

// The platform's save: the native writer for "wqzv" and "wqmt" paths;
// any other extension writes nothing and fails.
SKQSaveOutcome WriteDocumentToFile(IKQDocumentFileOperations* document, const std::wstring& path,
                                   const std::wstring& savePath);

// The first four bytes of the file as a little-endian integer; 0 when the
// file cannot be opened or is shorter.
unsigned ReadFileTypeTag(const std::wstring& path);

// The message's text in the interface language, and its message-box flags
// (1 OK, 4 Yes, 8 No, 0x300 critical).
const wchar_t* OpenMessageText(EKQOpenMessage message);
int OpenMessageFlags(EKQOpenMessage message);
