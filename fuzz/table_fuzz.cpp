// Table files: any text loads as a table or is refused with a TableLoadError naming the file. The
// first byte chooses which of the game's tables reads it.

#include "content/config/register_config_types.h"
#include "content/config/table_classes.h"
#include "content/config/table_load_error.h"
#include "engine/rt/registry.h"
#include "kernel/register_kernel_types.h"
#include "fuzz/fuzz_support.h"

namespace {

template <class T>
void load(std::string_view text) {
  try {
    T table(text);
    for (size_t i = 0; i < table.RowCount(); ++i) (void)table.RowAt(i);
  } catch (const Zun::cfg::TableLoadError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  kiosa::rt::Registry& r = kiosa::rt::registry();
  kiosa::rt::registerTypes(r);
  Zun::registerKernelTypes(r);
  Zun::registerConfigTypes(r);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using namespace Zun::cfg;
  const std::string_view text = fuzz::text(data + 1, size - 1);
  switch (data[0] % 8) {
    case 0: load<TbShop>(text); break;
    case 1: load<TbLevel>(text); break;
    case 2: load<TbTrial>(text); break;
    case 3: load<TbWindow>(text); break;
    case 4: load<TbLanguage>(text); break;
    case 5: load<TbPayment>(text); break;
    case 6: load<TbModuleItem>(text); break;
    default: load<TbMoudleDialTrun>(text); break;
  }
  return 0;
}
