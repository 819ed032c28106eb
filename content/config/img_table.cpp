/*
 * Builds an image row from four texts and prints them as one line; an empty imagePlist still
 * prints, as "imagePlist:,".
 */
#include "content/config/img_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

ImgTable::ImgTable(std::string id, std::string path, std::string imagePlist, std::string des)
    : id(std::move(id)), path(std::move(path)), imagePlist(std::move(imagePlist)), des(std::move(des)) {}

std::string ImgTable::ToString() const {
  return RowText().Add("id", id).Add("path", path).Add("imagePlist", imagePlist).Add("des", des).Done();
}

}  // namespace Zun::cfg
