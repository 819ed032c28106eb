/*
 * Fills a text row from fourteen strings and prints it as one line in the same order.
 */
#include "content/config/language_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

// All the arguments are strings, so two swapped languages still compile and put a text under the
// wrong code; callers must keep exactly this order.
LanguageTable::LanguageTable(std::string id, std::string des, std::string CN, std::string TW, std::string US,
                             std::string KR, std::string JP, std::string IT, std::string FR, std::string DE,
                             std::string ES, std::string TR, std::string BR, std::string VN)
    : id(std::move(id)), des(std::move(des)), CN(std::move(CN)), TW(std::move(TW)), US(std::move(US)),
      KR(std::move(KR)), JP(std::move(JP)), IT(std::move(IT)), FR(std::move(FR)), DE(std::move(DE)),
      ES(std::move(ES)), TR(std::move(TR)), BR(std::move(BR)), VN(std::move(VN)) {}

// Every language prints even when its text is empty, for example as "VN:,".
std::string LanguageTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("des", des)
      .Add("CN", CN)
      .Add("TW", TW)
      .Add("US", US)
      .Add("KR", KR)
      .Add("JP", JP)
      .Add("IT", IT)
      .Add("FR", FR)
      .Add("DE", DE)
      .Add("ES", ES)
      .Add("TR", TR)
      .Add("BR", BR)
      .Add("VN", VN)
      .Done();
}

}  // namespace Zun::cfg
