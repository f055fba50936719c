#pragma once
// One record of a text outline: a topic at its depth with its title, note
// and link, or the start of a new page.

#include <string>

struct CZVOutlineRecord {
    enum EKind { eNone = 0, eTopic = 1, eNewPage = 2 };

    int kind = eNone;
    int level = 0;
    std::wstring text;
    std::wstring note;
    std::wstring link;
};
