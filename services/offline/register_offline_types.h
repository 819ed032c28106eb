#pragma once
// Registration of the offline income: the module, its settings and stored data
// (registerOfflineTypes), and its dialogs (registerOfflineWindowTypes, once the window bases are
// registered).

namespace kiosa::rt {
class Registry;
}

namespace Zun {
void registerOfflineTypes(kiosa::rt::Registry& r);
void registerOfflineWindowTypes(kiosa::rt::Registry& r);
}
