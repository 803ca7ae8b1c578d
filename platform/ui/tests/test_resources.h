#pragma once

#include "platform/resources/resource_set.h"

#include <fstream>
#include <sstream>

namespace platform::testing {

// The fixture scripts of this folder, parsed once.
inline const ResourceSet& fixtureResources()
{
    static const ResourceSet* set = [] {
        auto* s = new ResourceSet;
        std::ifstream in(std::string(LOR_TEST_DATA) + "/dialogs.rc", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto r = s->addScript(text.str(), "dialogs.rc");
        if (!r)
            throw std::runtime_error(r.error().message);
        return s;
    }();
    return *set;
}

} // namespace platform::testing
