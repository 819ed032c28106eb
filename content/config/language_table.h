#pragma once
// A row of "tblanguage": one text key with its text in each of the twelve languages. The
// language module reads the columns by their code through BeanBase.

#include <string>

#include "content/config/bean_base.h"

namespace Zun::cfg {

class LanguageTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = 375930678;

  LanguageTable() = default;
  LanguageTable(std::string id, std::string des, std::string CN, std::string TW, std::string US, std::string KR,
                std::string JP, std::string IT, std::string FR, std::string DE, std::string ES, std::string TR,
                std::string BR, std::string VN);

  std::string id;
  std::string des;
  std::string CN, TW, US, KR, JP, IT, FR, DE, ES, TR, BR, VN;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
