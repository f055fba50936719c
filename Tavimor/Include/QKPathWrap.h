#pragma once
// The doors through which files reach the file system: wide paths become
// the system's bytes (UTF-8) here and nowhere else.

#include <cstddef>
#include <cstdio>

struct stat;

// The stream of fopen(path, mode); null when the path has no file-system form
// or the file cannot be opened.
std::FILE* QK_FOPEN_WRAP(const wchar_t* path, const char* mode);
// rename's result: 0 on success.
int QK_RENAME_WRAP(const wchar_t* from, const wchar_t* to);
// function(path) with the file-system form of path (e.g. remove); -1 when
// the path has none.
int QK_ONE_PARAM_PATH_FUNC(int (*function)(const char*), const wchar_t* path);

// access(path, mode)'s result: 0 when allowed; -1 when the path has none.
int QK_ACCESS_WRAP(const wchar_t* path, int mode);
// stat(path, info)'s result: 0 with info filled; -1 when the path has none.
int QK_STAT_WRAP(const wchar_t* path, struct stat* info);

// Copies the file-system form of path, NUL-terminated, into buffer (which
// holds bufferSize bytes; (wcslen(path) + 1) * 4 is always enough) and
// returns buffer; null for a null path, one without a form, or one that
// does not fit.
char* fileSystemRepresentationWithPath(const wchar_t* path, char* buffer, std::size_t bufferSize);
// Widens length bytes of a file-system name (a NUL ends it early) into
// buffer, which holds bufferCount characters ((length + 1) is always
// enough), and terminates it; bytes that form no valid name give the empty
// text. Returns buffer.
wchar_t* stringWithFileSystemRepresentation(const char* bytes, std::size_t length, wchar_t* buffer,
                                            std::size_t bufferCount);
