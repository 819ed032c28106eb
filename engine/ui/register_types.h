#pragma once
// Registers the UI classes with the type registry under "kiosa.ui.<Class>", with their authored
// values as properties, so that templates and tools can add them by name and read and set those
// values; also the "rect" transform kind of template nodes. Call after kiosa::rt::registerTypes.

namespace kiosa::rt {
class Registry;
}

namespace kiosa::ui {

void registerTypes(rt::Registry& registry);

}  // namespace kiosa::ui
