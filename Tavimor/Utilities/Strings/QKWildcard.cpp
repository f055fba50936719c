#include "QKWildcard.h"

#include "QKStringFunctions.h"

namespace QKStr {

// Walks both texts once, going back only to the most recent "*": a later star
// supersedes every earlier choice, so no pattern can take exponential time.
bool strmatch(const wchar_t* name, const wchar_t* pattern)
{
    if (name == nullptr || pattern == nullptr) return false;
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*name != 0) {
        if (*pattern == L'*') {
            star = ++pattern;
            resume = name;
        } else if (*pattern != 0 && (*pattern == L'?' || ToUpper(*pattern) == ToUpper(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == L'*') ++pattern;
    return *pattern == 0;
}

}  // namespace QKStr
