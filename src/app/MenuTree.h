#pragma once

#include <vector>

namespace kalvora::app {

// One item of the main menu, in menu order. The level nests it under the nearest item above with
// a smaller level (0: the menu bar). The name is the component name that rights rows refer to.
// Items with a help context of 1000 or more are always shown, whatever the rights say.
struct MenuEntry {
    int level;
    const char *name;
    const char *caption;  // "-": a separator
    int helpContext = 0;
};

const std::vector<MenuEntry> &menuTree();

} // namespace kalvora::app
