#pragma once
// Registration of the marquee components (namespace Zun.Comp) and their authored fields.

namespace kiosa::rt {
class Registry;
}

namespace Zun {
void registerMarqueeTypes(kiosa::rt::Registry& r);
}
