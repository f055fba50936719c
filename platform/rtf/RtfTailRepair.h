#pragma once
// Topic texts that documents from other platforms stored end their last
// paragraph with "\par", CR, LF, "}", CR, LF, which would read as one more
// empty paragraph. Loading ends such a text at its closing brace.
//
// Only that exact tail is repaired: a text whose header has "\mac" at index 6
// (the Mac writer's and ours), a text of 10 characters or fewer, and any
// other ending ("\par abc}" nine from the end, for one) stay as they are.

#include <string_view>

namespace platform::rtf {

class RtfTailRepair {
public:
    // Works on the wide strings of the model and on UTF-16 strings alike;
    // answers whether the text changed.
    template <typename String>
    static bool Repair(String& text)
    {
        using Char = typename String::value_type;
        constexpr Char kMac[] = {'\\', 'm', 'a', 'c'};
        constexpr Char kTail[] = {'\\', 'p', 'a', 'r', '\r', '\n', '}', '\r', '\n'};
        const std::basic_string_view<Char> view(text);
        const std::basic_string_view<Char> mac(kMac, 4);
        const std::basic_string_view<Char> tail(kTail, 9);
        if (view.size() <= 10 || view.substr(6, 4) == mac || !view.ends_with(tail)) return false;
        text.resize(text.size() - tail.size());
        text.push_back('}');
        return true;
    }
};

}  // namespace platform::rtf
