#pragma once
// The values of one attribute over the elements of a name, in file order,
// for tests that read what another program made of our files.

#include <regex>
#include <string>
#include <vector>

inline std::vector<std::string> AttributeValues(std::string const& xml, std::string const& element,
                                                std::string const& attribute)
{
    std::vector<std::string> values;
    std::regex const tag("<" + element + "(?: [^>]*)? " + attribute + "=\"([^\"]*)\"");
    for (std::sregex_iterator it(xml.begin(), xml.end(), tag), end; it != end; ++it)
        values.push_back((*it)[1]);
    return values;
}
