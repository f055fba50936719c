#pragma once
// What a document prints: the outlines of all pages, the maps of all
// pages, or the text notes of the topics.

enum EKQPrintMode : int {
    eKQPrintOutlines = 0,
    eKQPrintMaps = 1,
    eKQPrintTextNotes = 2,
};
