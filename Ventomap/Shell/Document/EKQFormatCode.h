#pragma once
// The numbers by which opening and saving choose a reader or a writer.
// They travel as plain ints (callers pass codes no extension selects), so
// these are names for the values, not a closed set.

enum EKQFormatCode : int {
    eFormatOldNative = 0,       // the older native formats (also 3, 4, 5)
    eFormatOldDocument = 1,     // "wqd"
    eFormatNative = 2,          // "wqzv" documents and "wqmt" templates
    eFormatOldNative3 = 3,
    eFormatOldNative4 = 4,
    eFormatOldNative5 = 5,
    eFormatMindManager = 6,     // "mmap"
    eFormatPictures = 7,        // written through the page's view controller
    eFormatPlannerKjr = 8,      // the sibling planner's "kjr"
    eFormatMSProjectXml = 9,    // "xml"
    eFormatTextOutline = 10,    // "txt"
    eFormatRtfOutline = 11,
    eFormatHtmlMap = 12,
    eFormatHtmlOutline = 13,
    eFormatPdf = 14,
    eFormatPowerPoint = 15,
    eFormatOpml = 16,           // "opml"
    eFormatPlannerWqp = 17,     // "wqp": the planner's, or a native document
};

// The first four bytes of a native document, read as a little-endian
// 32-bit integer: "WQZV".
inline constexpr unsigned kNativeFileType = 0x565A5157u;
